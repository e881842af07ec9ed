#pragma once

// Forward declarations of the messages screens.
class AppSuggestVC;
class GameReplyVC;
class ServiceVC;
class GameReplyVC;
class MessageVC;
