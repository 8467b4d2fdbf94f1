/*
 * Passes the help file's path and the calling page's topic on to acedHelp.
 */
#include "RaventoNew/pages/pageHelp.h"

#include <string>
#include "RaventoNew/installFolders.h"
#include "ed/alerts.h"

void showPreferencePageHelp(const ACHAR* topic)
{
    std::wstring file = helpFilePath();
    if (file.empty())
        return;
    acedHelp(file.c_str(), topic, 0);
}
