#pragma once

// Forward declarations of the rebate screens.
class ApplyGameVC;
class ApplyModel;
class ApplyPrizeVC;
class ApplyRecordVC;
class ApplySuccessVC;
class BTCanApplyGameVC;
class BTRebateHelpVC;
class ChooseApplyGameTypeVC;
class MoveGameVC;
class RebateQuestionView;
