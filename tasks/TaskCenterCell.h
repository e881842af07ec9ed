#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"
#include "platform/ui/IndexPath.h"

#include <memory>

class QJGradientView;

namespace UI {
class ImageView;
class Label;
class View;
}

// A fixed row of the older task centre (84 high): icon, title, description and one of three
// badges by the row's "state": "0" "未完成", "1" "已完成", anything else "参与".
class TaskCenterCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(TaskCenterCell, BaseTableViewCell)

    void initSubview() override;
    void setDict(const Fnd::Json& dict);
    void setIndexPath(const UI::IndexPath& value) { indexPath = value; }

    Fnd::Json dict;
    UI::IndexPath indexPath;

    const std::shared_ptr<QJGradientView>& joinView() const { return m_joinView; }
    const std::shared_ptr<UI::Label>& undoneLab() const { return m_undoneLab; }
    const std::shared_ptr<UI::Label>& doneLab() const { return m_doneLab; }

private:
    std::shared_ptr<UI::ImageView> m_iconImg;
    std::shared_ptr<UI::Label> m_titleLab;
    std::shared_ptr<UI::Label> m_desLab;
    std::shared_ptr<QJGradientView> m_joinView;
    std::shared_ptr<UI::Label> m_undoneLab;
    std::shared_ptr<UI::Label> m_doneLab;
    std::shared_ptr<UI::Label> m_tuijianLab;
};
