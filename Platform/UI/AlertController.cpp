/*
 * Builds and lays out the alert and action-sheet views. loadView creates a dimming root view, the
 * main card and, for a sheet, a separate card for the cancel button, then calls buildButtons.
 * buildButtons recreates the title and message labels and one Button per action whenever actions
 * change, and calls viewDidLayoutSubviews to place them. Every tap goes through tapAction, which
 * accepts only the first valid tap and hands the action's handler to dismiss.
 */
#include "Platform/UI/AlertController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <QMouseEvent>

namespace platform {

namespace {
constexpr int kAlertWidth = 270;
constexpr int kButtonHeight = 44;
constexpr int kSheetButtonHeight = 57;
constexpr int kPadding = 16;
constexpr int kSheetMargin = 8;

// Taps on the dimmed area outside an action sheet count as cancel.
class DimView : public View {
public:
    std::function<void()> onTap;
    using View::View;

protected:
    // Accepting the press makes this view receive the matching release, where the tap is handled.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (onTap)
            onTap();
    }
};
} // namespace

AlertController::AlertController(const QString& title, const QString& message, Style style, QObject* parent)
    : ViewController(parent)
    , m_message(message)
    , m_style(style)
{
    setTitle(title);
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

void AlertController::addAction(const AlertAction& action)
{
    m_actions.append(action);
    // Before the view loads, loadView builds the buttons later; after it, every button is rebuilt
    // so each index stays matched to its action.
    if (isViewLoaded())
        buildButtons();
}

int AlertController::cancelIndex() const
{
    // The first Cancel action wins; -1 when there is none, which tapAction ignores.
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions[i].style == AlertAction::Style::Cancel)
            return i;
    return -1;
}

void AlertController::tapAction(int index)
{
    // m_tapped is never reset, so at most one handler runs even if buttons are pressed again
    // during dismissal.
    if (index < 0 || index >= m_actions.size() || m_tapped)
        return;
    m_tapped = true;
    // The handler is copied out of m_actions and given to dismiss as its completion.
    const std::function<void()> handler = m_actions[index].handler;
    dismiss(true, handler);
}

void AlertController::loadView()
{
    auto* dim = new DimView;
    dim->setBackgroundColor(QColor(0, 0, 0, 100));
    dim->onTap = [this] {
        // Taps on the dim do nothing for an alert, and nothing for a sheet without a Cancel action
        // since cancelIndex gives -1.
        if (m_style == Style::ActionSheet)
            tapAction(cancelIndex());
    };
    m_dim = dim;
    setView(dim);
    m_card = new View(dim);
    m_card->setCornerRadius(13);
    m_card->setClipsToBounds(true);
    if (m_style == Style::ActionSheet) {
        m_cancelCard = new View(dim);
        m_cancelCard->setCornerRadius(13);
        m_cancelCard->setClipsToBounds(true);
    }
    buildButtons();
}

void AlertController::buildButtons()
{
    // Old buttons and the card's direct-child labels are deleted first, so rebuilding never stacks
    // duplicates.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    qDeleteAll(m_card->findChildren<Label*>(Qt::FindDirectChildrenOnly));
    const bool dark = traitCollection().isDark();
    const QColor cardColor = dark ? QColor(0x2c, 0x2c, 0x2e) : QColor(0xf2, 0xf2, 0xf2);
    m_card->setBackgroundColor(cardColor);
    if (m_cancelCard)
        m_cancelCard->setBackgroundColor(dark ? QColor(0x1c, 0x1c, 0x1e) : Qt::white);
    // An empty title or message creates no label, so layout leaves no space for it.
    auto addLabel = [&](const QString& text, bool bold) {
        if (text.isEmpty())
            return;
        auto* label = new Label(text, m_card);
        label->setNumberOfLines(0);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setTextColor(dark ? Qt::white : Qt::black);
        QFont font = label->font();
        font.setPixelSize(bold ? 17 : 13);
        font.setBold(bold);
        label->setFont(font);
        label->setObjectName(bold ? "title" : "message");
        label->show();
    };
    addLabel(title(), true);
    addLabel(m_message, false);
    for (int i = 0; i < m_actions.size(); ++i) {
        const AlertAction& action = m_actions[i];
        // Cancel actions go to the separate card only in a sheet; in an alert they stay on the
        // main card, in bold.
        const bool apart = m_cancelCard && action.style == AlertAction::Style::Cancel;
        auto* button = new Button(action.title, apart ? m_cancelCard : m_card);
        QFont font = button->font();
        font.setPixelSize(m_style == Style::ActionSheet ? 20 : 17);
        font.setBold(action.style == AlertAction::Style::Cancel);
        button->setFont(font);
        button->setTitleColor(action.style == AlertAction::Style::Destructive ? QColor(0xff, 0x3b, 0x30)
                                                                              : QColor(0x0a, 0x84, 0xff));
        button->setBorder(0.5, dark ? QColor(0x48, 0x48, 0x4a) : QColor(0xc6, 0xc6, 0xc8));
        // Each button captures its index, which stays right because every change to m_actions
        // rebuilds the buttons.
        connect(button, &Button::tapped, this, [this, i] { tapAction(i); });
        button->show();
        m_buttons.append(button);
    }
    // The cancel card is hidden when no Cancel action exists.
    if (m_cancelCard)
        m_cancelCard->setVisible(cancelIndex() >= 0);
    // Places the new widgets at once.
    viewDidLayoutSubviews();
}

void AlertController::viewDidLayoutSubviews()
{
    // Before loadView there is no card to place.
    if (!m_card)
        return;
    const QRect bounds = view()->rect();
    const bool sheet = m_style == Style::ActionSheet;
    // A sheet in a 375 px wide view gets 359 px, at most 500; an alert is always 270.
    const int width = sheet ? qMin(bounds.width() - 2 * kSheetMargin, 500) : kAlertWidth;
    int y = kPadding;
    // Labels stack from the top in child order, title before message, with a 4 px gap.
    for (Label* label : m_card->findChildren<Label*>(Qt::FindDirectChildrenOnly)) {
        const int height = label->measuredHeight(width - 2 * kPadding);
        label->setGeometry(kPadding, y, width - 2 * kPadding, height);
        y += height + 4;
    }
    // Turns the last 4 px gap into the full 16 px padding above the buttons.
    y += kPadding - 4;
    QList<Button*> inCard;
    Button* cancel = nullptr;
    // A button not parented to the main card sits on the sheet's cancel card.
    for (Button* button : m_buttons) {
        if (button->parentWidget() == m_card)
            inCard.append(button);
        else
            cancel = button;
    }
    const int rowHeight = sheet ? kSheetButtonHeight : kButtonHeight;
    // Two alert actions sit side by side, more are stacked.
    if (!sheet && inCard.size() == 2) {
        // With 270 px each half is 135; for an odd width the right button gets the extra pixel.
        inCard[0]->setGeometry(0, y, width / 2, rowHeight);
        inCard[1]->setGeometry(width / 2, y, width - width / 2, rowHeight);
        y += rowHeight;
    } else {
        for (Button* button : inCard) {
            button->setGeometry(0, y, width, rowHeight);
            y += rowHeight;
        }
    }
    const int cardHeight = y;
    if (!sheet) {
        // The alert card is centred in the view, its height set by labels plus buttons.
        m_card->setGeometry((bounds.width() - width) / 2, (bounds.height() - cardHeight) / 2, width,
                            cardHeight);
        return;
    }
    // Sheet cards sit above the bottom safe-area inset and an 8 px margin, the cancel card lowest
    // and the main card 8 px above it.
    const int bottom = bounds.height() - safeAreaInsets().bottom() - kSheetMargin;
    int cardBottom = bottom;
    if (cancel) {
        m_cancelCard->setGeometry(kSheetMargin, bottom - rowHeight, width, rowHeight);
        cancel->setGeometry(0, 0, width, rowHeight);
        cardBottom = bottom - rowHeight - kSheetMargin;
    }
    m_card->setGeometry(kSheetMargin, cardBottom - cardHeight, width, cardHeight);
}

} // namespace platform
