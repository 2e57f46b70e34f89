#pragma once
// The re-migration of the utilities window (Alt+M): documents that still carry the older status
// codes are converted again by the invoice migration's window, which then recomputes what the
// migration computed over the whole database. Before it: the administrator right
// or the support password, no other station attached, and the safety copy.
#include <QDialog>

class TDMPrincipal;

class TFrmReMigracao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmReMigracao(TDMPrincipal& principal, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void executa();
    TDMPrincipal& m_p;
    bool m_mostrou = false;
};
