#pragma once
// "PAGAMENTOS DE ORDENS DE SERVIÇO NO PERÍODO": what the service-order control list worked out
// for its period, shown read-only: the amounts received by cash, card, cheque and bank slip,
// all and settled only, with their totals. The opener fills every text (through the controls or
// the properties of the same names) and shows it; "Fechar" closes with OK.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmPagtosOS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString lblPeriodo READ periodo WRITE setPeriodo)
    Q_PROPERTY(QString Edtdin READ edtdin WRITE setEdtdin)
    Q_PROPERTY(QString EdtCard READ edtCard WRITE setEdtCard)
    Q_PROPERTY(QString EdtChq READ edtChq WRITE setEdtChq)
    Q_PROPERTY(QString Edtblt READ edtblt WRITE setEdtblt)
    Q_PROPERTY(QString EdtTotLan READ edtTotLan WRITE setEdtTotLan)
    Q_PROPERTY(QString EdtdinBax READ edtdinBax WRITE setEdtdinBax)
    Q_PROPERTY(QString EdtcardBax READ edtcardBax WRITE setEdtcardBax)
    Q_PROPERTY(QString EdtChqBax READ edtChqBax WRITE setEdtChqBax)
    Q_PROPERTY(QString EdtBltBax READ edtBltBax WRITE setEdtBltBax)
    Q_PROPERTY(QString EdtTotBxa READ edtTotBxa WRITE setEdtTotBxa)
public:
    explicit TFrmPagtosOS(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmPagtosOS() override;

    QLabel* LblPeriodo = nullptr;
    QLineEdit* Edtdin = nullptr;
    QLineEdit* EdtCard = nullptr;
    QLineEdit* EdtChq = nullptr;
    QLineEdit* Edtblt = nullptr;
    QLineEdit* EdtTotLan = nullptr;
    QLineEdit* EdtdinBax = nullptr;
    QLineEdit* EdtcardBax = nullptr;
    QLineEdit* EdtChqBax = nullptr;
    QLineEdit* EdtBltBax = nullptr;
    QLineEdit* EdtTotBxa = nullptr;
    QPushButton* BtnFechar = nullptr;

private:
    QString periodo() const;
    void setPeriodo(const QString& t);
#define QUELLOX_CAIXA_PAGTOSOS(nome, membro)                                                                            \
    QString nome() const;                                                                                              \
    void set##membro(const QString& t);
    QUELLOX_CAIXA_PAGTOSOS(edtdin, Edtdin)
    QUELLOX_CAIXA_PAGTOSOS(edtCard, EdtCard)
    QUELLOX_CAIXA_PAGTOSOS(edtChq, EdtChq)
    QUELLOX_CAIXA_PAGTOSOS(edtblt, Edtblt)
    QUELLOX_CAIXA_PAGTOSOS(edtTotLan, EdtTotLan)
    QUELLOX_CAIXA_PAGTOSOS(edtdinBax, EdtdinBax)
    QUELLOX_CAIXA_PAGTOSOS(edtcardBax, EdtcardBax)
    QUELLOX_CAIXA_PAGTOSOS(edtChqBax, EdtChqBax)
    QUELLOX_CAIXA_PAGTOSOS(edtBltBax, EdtBltBax)
    QUELLOX_CAIXA_PAGTOSOS(edtTotBxa, EdtTotBxa)
#undef QUELLOX_CAIXA_PAGTOSOS
    TDMPrincipal& m_p;
};
