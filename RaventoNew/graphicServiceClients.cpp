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
