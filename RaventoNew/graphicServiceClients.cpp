#include "RaventoNew/graphicServiceClients.h"

#include "RaventoNew/clZarnServer.h"

bool notifyGraphicDisplayMode(bool notify, int displayMode)
{
    clZarnServer server(GRAPHIC_NOTIFY_MODULE, GRAPHIC_NOTIFY_SERVICE);
    ZarnIUnknown* object = server.createServiceObject();
    if (!object)
        return false;
    IZarnGraphicNotify* graphic = nullptr;
    if (object->QueryInterface(IID_IZarnGraphicNotify, reinterpret_cast<void**>(&graphic)) != S_OK || !graphic) {
        server.releaseServiceObject();
        return false;
    }
    if (notify)
        graphic->setDisplayMode(displayMode);
    graphic->Release();
    server.releaseServiceObject();
    return true;
}

namespace {

// The interface of a service, or null; the caller releases the interface and
// then the server's object.
template <typename Interface>
Interface* serviceInterface(clZarnServer& server, const IID& iid)
{
    ZarnIUnknown* object = server.createServiceObject();
    if (!object)
        return nullptr;
    Interface* found = nullptr;
    if (object->QueryInterface(iid, reinterpret_cast<void**>(&found)) != S_OK || !found) {
        server.releaseServiceObject();
        return nullptr;
    }
    return found;
}

}  // namespace

bool notifyGraphicDatabaseFlags(int displayFlag, int first, int second, int third)
{
    {
        clZarnServer server(GRAPHIC_NOTIFY_MODULE, GRAPHIC_NOTIFY_SERVICE);
        IZarnGraphicNotify* graphic = serviceInterface<IZarnGraphicNotify>(server, IID_IZarnGraphicNotify);
        if (!graphic)
            return false;
        graphic->setDisplayFlag(displayFlag);
        graphic->setDisplayFlags(first, second, third);
        graphic->Release();
        server.releaseServiceObject();
    }
    clZarnServer server(GRAPHIC2_NOTIFY_MODULE, GRAPHIC2_NOTIFY_SERVICE);
    IZarnGraphic2Notify* graphic = serviceInterface<IZarnGraphic2Notify>(server, IID_IZarnGraphic2Notify);
    if (!graphic)
        return false;
    graphic->setDisplayFlag(displayFlag);
    graphic->setDisplayFlags(first, second, third);
    graphic->Release();
    server.releaseServiceObject();
    return true;
}
