#pragma once
// The payment record dialogs of the receivables windows: each changes one value of a payment for
// the window that shows it and never writes the row; on OK the value is the window's choice
// (property escolha) and the caller writes the row itself.
// - TFrmAltObsCtrPgt ("ALTERAR OBSERVAÇÃO DO PAGAMENTO"): sObs in, the note out; the note takes
//   at most what the payment's note column keeps (254 characters).
// - TFrmAltBcoCtrPgt ("ALTERAR BANCO/CONTA DO PAGAMENTO"): icodBco in, the account out: the
//   account whose name is exactly the one typed or chosen (TAltBcoCtrPgt).
// - TFrmAltBomParaPgt ("ALTERAR BOM PARA", or the caller's caption and label through sTitulo and
//   sRotulo): sObs "DD/MM/YYYY" in (the server's date when it is no date), "DD/MM/YYYY" out.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class TDMPrincipal;

class TAltBcoCtrPgt {
public:
    explicit TAltBcoCtrPgt(TDMPrincipal& principal) : m_p(principal) {}
    // Every account's name, by name (or by its bank's description, bPorBanco), blank names left
    // out (the list, read again at each drop).
    QStringList Contas(bool bPorBanco = false);
    // The name of the account with that key, empty when there is none.
    QString NomeDe(int iCodBco);
    // The key of the account of exactly that name; without one, "Banco/Conta não encontrado.
    // Tente novamente." (caption "Informação") and -1.
    int Procura(const QString& sNome);
    // "Salvar": the account Procura(sNome) finds becomes the choice; false when there is no
    // such account.
    bool Salva(const QString& sNome);
    // The account "Salvar" took; empty until it took one.
    std::optional<int> Escolha() const { return m_escolha; }

private:
    TDMPrincipal& m_p;
    std::optional<int> m_escolha;
};

namespace AltPgt {
// The date the "bom para" dialog starts at: sObs read as "DD/MM/YYYY", else the server's date.
QDate DataInicial(TDMPrincipal& principal, const QString& sObs);
// "DD/MM/YYYY", the short date the callers read back.
QString DataCurta(const QDate& data);
} // namespace AltPgt
