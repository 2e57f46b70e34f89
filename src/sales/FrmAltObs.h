#pragma once
// "ALTERAR OBSERVAÇÕES": the remark of a document its status closed to editing. The opener sets
// sObs (the field's text) and iLimite (the field's capacity); on "OK" sObs holds the memo's lines,
// each ended by a line break, and the dialog is accepted. Closed any other way, sObs comes back
// empty. An answer that is blank once trimmed means that nothing changes: the opener writes a
// non-blank answer into its field itself.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmAltObs : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sObs MEMBER sObs)
    Q_PROPERTY(int iLimite MEMBER iLimite)
public:
    explicit TFrmAltObs(TDMPrincipal& principal, QWidget* parent = nullptr);
    QString sObs;
    int iLimite = 254;
    QPlainTextEdit* Memo1;
    QPushButton* OK;
    void OKClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    TDMPrincipal& m_p;
    bool m_mostrado = false;
    void limita();
};
