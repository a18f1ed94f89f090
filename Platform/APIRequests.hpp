// The host's multiplexed calls. Each takes a request code (APIRequestCodes.hpp)
// and up to four pointers whose meaning the code defines; a code that no part
// of the host serves gives APIERR_NOTSUPPORTED. Further codes are served by
// handlers registered with HostRequests (HostRequests.hpp).
#pragma once

#include "APIRequestCodes.hpp"

GSErrCode ACAPI_Goodies(API_GoodiesID code, void* par1 = nullptr, void* par2 = nullptr, void* par3 = nullptr,
                        void* par4 = nullptr);
GSErrCode ACAPI_Environment(API_EnvironmentID code, void* par1 = nullptr, void* par2 = nullptr,
                            void* par3 = nullptr, void* par4 = nullptr);
GSErrCode ACAPI_Database(API_DatabaseID code, void* par1 = nullptr, void* par2 = nullptr, void* par3 = nullptr,
                         void* par4 = nullptr);
GSErrCode ACAPI_Interface(API_InterfaceID code, void* par1 = nullptr, void* par2 = nullptr, void* par3 = nullptr,
                          void* par4 = nullptr);
GSErrCode ACAPI_Automate(API_AutomateID code, void* par1 = nullptr, void* par2 = nullptr, void* par3 = nullptr,
                         void* par4 = nullptr);
