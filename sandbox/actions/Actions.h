#pragma once

#include "sandbox/Forward.h"

namespace Sandbox {

// The actions of the server facades, one function per facade's file.
void registerGameActions(HandlerRegistry&);
void registerRebateActions(HandlerRegistry&);
void registerUserActions(HandlerRegistry&);
void registerMsgActions(HandlerRegistry&);
void registerTaskActions(HandlerRegistry&);
void registerTradeActions(HandlerRegistry&);
void registerCommunityActions(HandlerRegistry&);

}
