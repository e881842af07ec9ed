#pragma once

// Forward declarations of the rebate screens.
class ApplyGameVC;
class ChooseApplyGameTypeVC;
class MoveGameVC;
