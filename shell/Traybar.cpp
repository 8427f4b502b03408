#include "Traybar.h"

#include <QCursor>

namespace zelvik {

TTraybar::TTraybar(QObject* owner) : QObject(owner), area_(new NotifyArea(this))
{
    area_->SetCallback([this](int message) { TrayWndProc(message); });
}

// A shown icon goes with the area; the owner normally removes it first.
TTraybar::~TTraybar() = default;

void TTraybar::AssignIcon(const QIcon& value)
{
    icon_ = value;
}

void TTraybar::FillIconData()
{
    iconData_.Icon = icon_;
    iconData_.Tip = Hint.isEmpty() ? QString() : NotifyArea::CutTip(Hint);
}

bool TTraybar::AddIcon()
{
    FillIconData();
    return area_->Add(iconData_.Icon, iconData_.Tip);
}

bool TTraybar::DeleteIcon()
{
    FillIconData();
    return area_->Delete();
}

void TTraybar::Fire(const TNotifyEvent& event)
{
    // A copy: a handler may free this component, and with it the handler.
    const TNotifyEvent handler = event;
    if (handler) {
        handler(this);
    }
}

void TTraybar::TrayWndProc(int message)
{
    switch (message) {
    case WmLButtonDown:
        Fire(Onclick);
        break;
    case WmLButtonDblClk:
        Fire(OnDblClick);
        break;
    case WmRButtonUp:
        if (OnRightClick) {
            Fire(OnRightClick);
        } else if (PopupMenu != nullptr) {
            PopupMenu->popup(QCursor::pos());
        }
        break;
    default:
        break;
    }
}

}  // namespace zelvik
