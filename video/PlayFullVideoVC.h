#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>

class GameModel;
class ZFCustomControlView;

namespace Svc {
class VideoPlayerController;
}

// A game's video full screen in landscape, muted, with the video component's controls over
// the key window. Back leaves full screen, stops the player and pops the screen, in that order
// and without animation.
class PlayFullVideoVC : public BaseVC {
public:
    UI_OBJECT(PlayFullVideoVC, BaseVC)

    void setGameModel(std::shared_ptr<GameModel> model) { gameModel = std::move(model); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The control view's back action.
    void backClick();

    // Answers to the system.
    unsigned supportedInterfaceOrientations() const override;
    unsigned preferredInterfaceOrientationForPresentation() const;
    bool shouldAutorotate() const;
    bool prefersStatusBarHidden() const;
    bool prefersLightStatusBar() const;

    // Made on first read.
    const std::shared_ptr<ZFCustomControlView>& controlView();

    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<Svc::VideoPlayerController> player;

private:
    std::shared_ptr<ZFCustomControlView> m_controlView;
};
