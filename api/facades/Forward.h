#pragma once

// Forward declarations of the server facades and their shared call pattern.
class CommunityApi;
class FacadeCall;
class GameApi;
class MsgApi;
class RebateApi;
class RecycleApi;
class TaskApi;
class TradeApi;
class UserApi;
