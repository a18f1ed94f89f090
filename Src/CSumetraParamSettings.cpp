// Finding and reading the user's settings file.
#include <string>

#include "CSumetraParam.h"
#include "KivExecFolder.h"

namespace {

// Reads the settings file in the folder into the settings; false when the folder is unknown ("") or the file
// cannot be read, so that a name without a folder never opens a file of the working directory.
bool LoadFrom(CEnvParam& env, const std::string& folder, const GS::UniString& name, GS::UniString& path)
{
    if (folder.empty()) {
        return false;
    }
    path = GS::UniString(folder, CC_UTF8) + name;
    return env.LoadData(path);
}

} // namespace

void CSumetraParam::LoadDefault()
{
    GS::UniString path;
    if (!LoadFrom(m_env, GetExecFolder(), m_envFileName, path) &&
        !LoadFrom(m_env, GetAppDataPath(), m_envFileName, path)) {
        m_envPath = GS::UniString();
        m_envLoaded = CEnvParam();
        return;
    }
    m_envPath = path;
    m_envLoaded = m_env;
}
