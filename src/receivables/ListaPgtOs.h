#pragma once
// One list of the service-order receipts window (TFrmPgtOs): the order's payment rows of one kind
// ("DIN", "CAR", "CHQ" or "BLT"), typed over in place, with the rules a row passes before it is
// stored (all refusals under "Aviso", the row left pending with what was typed):
//   1. the kind and the customer of the control row;
//   2. a value above zero;
//   3. a receipt date, stored without its time;
//   4. card, cheque and slip: a good-for date, not before the receipt date (the cursor goes to it);
//   5. card: a brand of the card register; the value net of the fee recomputed;
//   6. cheque: a number of digits only, stored without its leading zeros ("00045": "45");
//   7. card, cheque and slip being settled with a good-for date other than today: the question
//      whether to take today; Yes takes it, and a receipt date after today is then refused;
//   8. a slip the system did not issue keeps no fee and no discount;
//   9. a new row: its key from the payment generator (GEN_COD_PGT, through Incrementa) and the
//      order.
// The row, the order's received amount, remaining debt and receipt status are one unit of work;
// the warning of a received amount above the total comes after the commit. A slip issued by the
// system (our number filled) and a cheque used in a supplier payment are never edited here.
#include <QObject>
#include <QString>

class TCadastro;
class TDMPrincipal;

class TListaPgtOs : public QObject {
    Q_OBJECT
public:
    TListaPgtOs(TDMPrincipal& principal, int iCodOS, const QString& sTipo, QObject* parent = nullptr);

    TCadastro& Cadastro() { return *m_cad; }
    // The order whose rows are listed (read at the next Abre).
    void DefineOS(int iCodOS);
    const QString& Tipo() const { return m_tipo; }
    // Rows are typed in the cash, cheque and slip lists; card rows come only from the card dialog.
    bool AceitaDigitacao() const;
    void Abre();
    bool Pendente() const;
    // Stores the pending row through the rules; true when nothing is pending afterwards. A new row
    // nothing was typed in is dropped instead.
    bool Salva();
    bool Novo();
    // A click on "Baixa" (CM_BAX_PGT) or "Fluxo" (CM_LAN_FLX) of a row: the flag turned over and the
    // row stored at once through the rules. False when refused (the row then stays in edit).
    bool AlternaMarca(int iLinha, const QString& sCampo);
    // "Estornar recebimento": the current row deleted (a pending new row is only dropped). False
    // when there was no stored row.
    bool EstornaAtual();

    // CM_BAX_PGT of the row when its edit started ("N" for a new row).
    QString sBaxAnt;

    static QString kMsgBoletoEmitido();
    // A cheque used in a supplier payment is never edited here either.
    static QString kMsgChequeFornecedor();

signals:
    // A row was stored or deleted: received, remaining and status changed.
    void Gravou();

private:
    QString regras();
    TDMPrincipal& m_p;
    int m_iCodOS;
    QString m_tipo;
    TCadastro* m_cad;
};
