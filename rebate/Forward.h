#pragma once

// Forward declarations of the rebate screens.
class ChooseApplyGameTypeVC;
class MoveGameVC;
