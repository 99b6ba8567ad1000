#pragma once

#include "Platform/UI/AlertAction.h"
#include "Platform/UI/ViewController.h"

namespace platform {

class Button;

// The system alert (a centred card) and action sheet (a card at the bottom with cancel apart).
// Texts come translated from the caller. A tapped action dismisses the alert, then runs its handler.
class AlertController : public ViewController {
    Q_OBJECT
public:
    enum class Style { Alert, ActionSheet };

    AlertController(const QString& title, const QString& message, Style style = Style::Alert,
                    QObject* parent = nullptr);

    QString message() const { return m_message; }
    Style preferredStyle() const { return m_style; }
    void addAction(const AlertAction& action);
    const QList<AlertAction>& actions() const { return m_actions; }
    // As the user's tap on the action.
    void tapAction(int index);
    QList<Button*> actionButtons() const { return m_buttons; }

protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;

private:
    void buildButtons();
    int cancelIndex() const;

    QString m_message;
    Style m_style;
    QList<AlertAction> m_actions;
    QList<Button*> m_buttons;
    View* m_card = nullptr;
    View* m_cancelCard = nullptr;
    View* m_dim = nullptr;
    bool m_tapped = false;
};

} // namespace platform
