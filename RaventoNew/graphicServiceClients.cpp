/*
 * Passes changed settings on to the graphics modules. Each notification builds a clZarnServer on
 * the stack, gets one interface through serviceInterface, calls its slots, then releases the
 * interface and the server's object in that order.
 */
#include "RaventoNew/graphicServiceClients.h"

#include "RaventoNew/clZarnServer.h"

namespace {

// The interface of the server's service, or null; the caller releases the
// interface and then the server's object.
template <typename Interface>
Interface* serviceInterface(clZarnServer& server, const IID& iid)
{
    ZarnIUnknown* object = server.createServiceObject();
    if (!object)
        return nullptr;
    Interface* found = nullptr;
    // The cast hides the type from the compiler, so iid and Interface must belong together. On
    // failure the object is released here, leaving the caller nothing to clean up.
    if (object->QueryInterface(iid, reinterpret_cast<void**>(&found)) != S_OK || !found) {
        server.releaseServiceObject();
        return nullptr;
    }
    return found;
}

// The display flag and the three flags to one of the graphics services.
template <typename Interface>
bool tellDatabaseFlags(const ACHAR* module, const ACHAR* service, const IID& iid, int displayFlag, int first,
                       int second, int third)
{
    clZarnServer server(module, service);
    Interface* graphic = serviceInterface<Interface>(server, iid);
    if (!graphic)
        return false;
    // The same method names sit in different slots of the two interfaces; the template argument
    // selects the right ones.
    graphic->setDisplayFlag(displayFlag);
    graphic->setDisplayFlags(first, second, third);
    graphic->Release();
    server.releaseServiceObject();
    return true;
}

}  // namespace

bool notifyGraphicDisplayMode(bool notify, int displayMode)
{
    clZarnServer server(GRAPHIC_NOTIFY_MODULE, GRAPHIC_NOTIFY_SERVICE);
    IZarnGraphicNotify* graphic = serviceInterface<IZarnGraphicNotify>(server, IID_IZarnGraphicNotify);
    if (!graphic)
        return false;
    // Without notify nothing is sent, but the service is still obtained, so the result tells
    // whether it is available.
    if (notify)
        graphic->setDisplayMode(displayMode);
    graphic->Release();
    server.releaseServiceObject();
    return true;
}

bool notifyGraphicDatabaseFlags(int displayFlag, int first, int second, int third)
{
    return tellDatabaseFlags<IZarnGraphicNotify>(GRAPHIC_NOTIFY_MODULE, GRAPHIC_NOTIFY_SERVICE, IID_IZarnGraphicNotify,
                                                 displayFlag, first, second, third) &&
           tellDatabaseFlags<IZarnGraphic2Notify>(GRAPHIC2_NOTIFY_MODULE, GRAPHIC2_NOTIFY_SERVICE,
                                                  IID_IZarnGraphic2Notify, displayFlag, first, second, third);
}
