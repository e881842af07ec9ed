#pragma once

// Forward declarations of the rebate screens.
class ApplyGameVC;
class BTCanApplyGameVC;
class ChooseApplyGameTypeVC;
class MoveGameVC;
class RebateView;
class RebateViewDelegate;
