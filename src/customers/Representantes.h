#pragma once
// A customer's representatives (TAB_CAD_REP): the people who may buy, collect goods or sign in
// the customer's name. The checks before a save, the key, the quick search and the deletion
// that becomes an inactivation once a representative was used on a sale or a service order.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDMPrincipal;

struct TRepresentante {
    int iCodRep = -1; // -1 until saved
    int iCodCli = -1;
    QString sNome, sCpf, sRg, sSenha, sTel, sTelCel, sOpeCel, sRadio, sMail;
    QDate dNasc;
    QString sDepto, sTime, sObs;
    QString sInativo = QStringLiteral("N");
};

class TRepresentantes {
public:
    enum class TBusca { Nome, CPF, Departamento };
    enum class TExclusao { Nenhum, Excluido, Inativado, Mantido };

    TRepresentantes(TDMPrincipal& principal, int iCodCli);
    int CodigoCliente() const { return m_iCodCli; }

    // The customer's representatives by name; with a text, those whose name, CPF or department
    // (by the kind) holds it, the text used as typed inside % wildcards. A text without a match
    // says so ("NOME não encontrado." ...).
    QList<TRepresentante> Lista(TBusca tipo = TBusca::Nome, const QString& sTexto = {});
    // One representative of this customer.
    std::optional<TRepresentante> Le(int iCodRep);

    // The checks before a post, in order, with their notices; then the insert (new key) or the
    // update, committed. False leaves the record as it was given (still to be saved).
    bool Salva(TRepresentante& r);

    // Counter sales and service orders that name the representative.
    int Usos(int iCodRep);
    // Deletes an unused representative after the question; a used one may only be inactivated.
    TExclusao Exclui(int iCodRep);

    // The CPF's check digits; the ten strings of one repeated digit are invalid.
    static bool ValidaCPF(const QString& sCpf);
    // The mobile operators offered, the first one empty.
    static const QStringList& Operadoras();

private:
    void notaCpf(const QStringList& linhas);

    TDMPrincipal& m_p;
    int m_iCodCli;
};
