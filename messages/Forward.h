#pragma once

// Forward declarations of the messages screens.
class AppSuggestVC;
class ServiceVC;
class GameReplyVC;
class MessageVC;
