#include "fiscal/nfe/preparacao/DestinatarioNFe.h"

#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"

#include <algorithm>

namespace {

// How each kind is named in the log: the earlier party, and the two pieces of the new one.
struct TNomesDestinatarioNFe {
    const char* sAntigo;   // "DO CLIENTE["
    const char* sEmitente; // "DO EMITENTE PARA CLIENTE["
    const char* sPara;     // "] PARA CLIENTE["
};

// By TTipoDestinatarioNFe.
const TNomesDestinatarioNFe kNomesDestinatarioNFe[] = {
    {"DO CLIENTE[", "DO EMITENTE PARA CLIENTE[", "] PARA CLIENTE["},
    {"DO FORNECEDOR[", "DO EMITENTE PARA FORNECEDOR[", "] PARA FORNECEDOR["},
    {"DA SEGURADORA[", "DO EMITENTE PARA SEGURADORA[", "] PARA SEGURADORA["},
};

const TNomesDestinatarioNFe& nomesDestinatarioNFe(TTipoDestinatarioNFe tipo)
{
    return kNomesDestinatarioNFe[static_cast<int>(tipo)];
}

int& codigoDestinatarioNFe(TPartesNFe& p, TTipoDestinatarioNFe tipo)
{
    return tipo == TTipoDestinatarioNFe::Cliente ? p.iCodCli : tipo == TTipoDestinatarioNFe::Fornecedor ? p.iCodFor : p.iCodSeg;
}

} // namespace

TPartesNFe PartesDestinatarioNFe(TTipoDestinatarioNFe tipo, int iNovo)
{
    TPartesNFe p;
    codigoDestinatarioNFe(p, tipo) = iNovo;
    return p;
}

QStringList LogDestinatarioNFe(TTipoDestinatarioNFe tipo, int iCodDanfe, TPartesNFe antes, int iNovo)
{
    using T = TTipoDestinatarioNFe;
    const QString sInicio = s("COD:") + QString::number(iCodDanfe) + s(" ");
    const QString sNovo = QString::number(iNovo) + s("]");
    if (antes.iCodCli <= 0 && antes.iCodFor <= 0 && antes.iCodSeg <= 0)
        return {sInicio + s(nomesDestinatarioNFe(tipo).sEmitente) + sNovo};
    // The earlier parties of the two other kinds, in the order the log has always listed them.
    QList<T> outros;
    switch (tipo) {
    case T::Cliente:
        outros = {T::Seguradora, T::Fornecedor};
        break;
    case T::Fornecedor:
        outros = {T::Seguradora, T::Cliente};
        break;
    case T::Seguradora:
        outros = {T::Cliente, T::Fornecedor};
        break;
    }
    QStringList linhas;
    for (T outro : std::as_const(outros)) {
        const int iAntigo = codigoDestinatarioNFe(antes, outro);
        if (iAntigo > 0)
            linhas << sInicio + s(nomesDestinatarioNFe(outro).sAntigo) + QString::number(iAntigo)
                          + s(nomesDestinatarioNFe(tipo).sPara) + sNovo;
    }
    return linhas;
}

bool AlteraDestinatarioNFe(TPrepNFe& prep, TTipoDestinatarioNFe tipo, int iNovo)
{
    if (iNovo <= 0 || prep.Documento().CodDanfe() <= 0 || !prep.PodeEditar())
        return false;
    TRegistroNFe& cab = prep.Documento().Cabecalho();
    const TPartesNFe antes{cab.Inteiro(s("CM_COD_CLI")), cab.Inteiro(s("CM_COD_FOR")), cab.Inteiro(s("CM_COD_SEG"))};
    const TPartesNFe depois = PartesDestinatarioNFe(tipo, iNovo);
    const QStringList linhas = LogDestinatarioNFe(tipo, prep.Documento().CodDanfe(), antes, iNovo);
    TUnitOfWork uow(prep.Db());
    cab.Define(s("CM_COD_CLI"), depois.iCodCli);
    cab.Define(s("CM_COD_FOR"), depois.iCodFor);
    cab.Define(s("CM_COD_SEG"), depois.iCodSeg);
    // Internal or interstate follows the new party's state; the party's name comes with the save.
    prep.VerificaDestinoNFe();
    if (!prep.GravaCabecalho())
        return false;
    // Logged once stored, so the log never tells of a switch that was rolled back.
    TDMPrincipal& p = prep.Principal();
    uow.AposConfirmar([&p, linhas] {
        for (const QString& l : linhas)
            p.RegistraLOG(s("ALTEROU DEST DA NFE"), l);
    });
    uow.Confirma();
    // The window's idea of the party (the delivery places it offers) follows the header.
    prep.iCodCli = std::max(0, depois.iCodCli);
    prep.iCodFor = std::max(0, depois.iCodFor);
    prep.iCodSeg = std::max(0, depois.iCodSeg);
    return true;
}
