#pragma once
// The repeated-customer check's work: before a new customer is registered, the customers of that
// name, that CPF/CNPJ or that vehicle plate, and the outcome the window answers the register
// (TVerificacaoCadCli, its choice). Typed text is always a bound parameter.
#include <QMetaType>
#include <QString>

#include <optional>

class QSqlQueryModel;
class TDMPrincipal;

// The check's outcome: the customer to open, or a new customer with what was typed.
struct TVerificacaoCadCli {
    int iCodCli = -1;     // "Abrir cadastro selecionado": the customer (above 0)
    QString sNome, sCNPJ; // "Cadastrar novo": the name in capitals and the CPF/CNPJ typed
    bool Novo() const { return iCodCli <= 0; }
};
Q_DECLARE_METATYPE(TVerificacaoCadCli)

class TVerificaCadCli {
public:

    // What a check by CPF/CNPJ or plate found: nothing checked (blank text), free, or taken.
    enum class TSituacao { Nenhuma, Livre, Cadastrado };
    // Columns of the list: "Código", "Cliente", "CNPJ/CPF", "Placa".
    enum TColuna { colCodigo, colCliente, colCNPJ, colPlaca };

    explicit TVerificaCadCli(TDMPrincipal& principal) : m_p(principal) {}

    // The active customers above the counter one whose upper-cased name begins with or contains
    // the name (all of them for a blank name), by name, each with its first plate.
    void PesquisaNome(const QString& sNome, bool bComecaCom, QSqlQueryModel& modelo);
    // Customers above the counter one with exactly that CPF/CNPJ as stored: taken when any, and
    // then the active ones listed. The list is emptied when it is free.
    TSituacao ConfereCPF(const QString& sCPF, QSqlQueryModel& modelo);
    // Vehicles with exactly that plate (upper-cased): taken when any, and then every customer
    // above the counter one owning one, active or not, listed with that plate.
    TSituacao ConferePlaca(const QString& sPlaca, QSqlQueryModel& modelo);

    // "Abrir cadastro selecionado": the register opens that customer (also made the current one).
    // Nothing, after "Nenhum cliente selecionado.", when no customer (code above 0) is under the
    // cursor.
    std::optional<TVerificacaoCadCli> AbreSelecionado(int iCodCli);
    // "Cadastrar novo": the register starts a new customer with the typed name in capitals and
    // the typed CPF/CNPJ.
    TVerificacaoCadCli CadastraNovo(const QString& sNome, const QString& sCPF);

private:
    void lista(QSqlQueryModel& modelo, const QString& sql, const QVariantList& valores);
    int conta(const QString& sql, const QString& valor);
    TDMPrincipal& m_p;
};
