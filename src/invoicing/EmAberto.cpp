#include "invoicing/EmAberto.h"

#include "invoicing/Caixa.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

bool ehOsEmAberto(const QString& sTipo)
{
    return sTipo == QLatin1String("OS") || sTipo == QLatin1String("FRANQUIA");
}

} // namespace

// ---- what both lists share ---------------------------------------------------------------------

TListaEmAberto::TListaEmAberto(TDMPrincipal& principal) : m_p(principal) {}

int TListaEmAberto::abre(const QString& sClasse, const Janelas::Propriedades& props)
{
    if (AbreJanela)
        return AbreJanela(sClasse, props);
    return Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
}

QString TListaEmAberto::NomeCliente() const
{
    if (iCodclisel <= 0)
        return QStringLiteral("TODOS");
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodclisel})
        .toString()
        .trimmed();
}

const TLinhaEmAberto* TListaEmAberto::Linha(int iLinha, const QString& sNenhuma) const
{
    if (iLinha >= 0 && iLinha < Linhas.size())
        return &Linhas.at(iLinha);
    m_p.Mensagens().Aviso(sNenhuma, kAviso);
    return nullptr;
}

void TListaEmAberto::leLinhas(const QString& sUniao, const QVariantList& valoresUniao)
{
    Linhas.clear();
    const QString numero = sNumero.trimmed();
    bool ok = false;
    const int iNumero = numero.toInt(&ok);
    // A number typed that no document can have finds nothing.
    if (!numero.isEmpty() && !ok)
        return;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT * FROM (") + sUniao +
                                    QStringLiteral(") L WHERE (CAST(? AS INTEGER) <= 0 OR L.CODCLI = ?) "
                                                   "AND (CAST(? AS INTEGER) = 0 OR L.NUMERO = ?) ORDER BY L.NUMERO, L.TIPO"),
                                valoresUniao + QVariantList{iCodclisel, iCodclisel, numero.isEmpty() ? 0 : 1, iNumero});
    const int iFatura = q.record().indexOf(QStringLiteral("CODFATURA"));
    const int iSinal = q.record().indexOf(QStringLiteral("SINAL"));
    while (q.next()) {
        TLinhaEmAberto l;
        l.sTipo = q.value(QStringLiteral("TIPO")).toString().trimmed();
        l.iCodPK = q.value(QStringLiteral("CODPK")).toInt();
        l.iNumero = q.value(QStringLiteral("NUMERO")).toInt();
        l.iTotal = TCentavos::DeColuna(q.value(QStringLiteral("TOTAL")));
        l.sComplemento = q.value(QStringLiteral("COMPLEMENTO")).toString().trimmed();
        l.iCodCli = q.value(QStringLiteral("CODCLI")).isNull() ? -1 : q.value(QStringLiteral("CODCLI")).toInt();
        l.sCliente = q.value(QStringLiteral("CLIENTE")).toString().trimmed();
        if (iFatura >= 0)
            l.iCodFaturaSinal = q.value(iFatura).toInt();
        if (iSinal >= 0)
            l.iSinal = TCentavos::DeColuna(q.value(iSinal));
        Linhas << l;
    }
}

// ---- the open list -----------------------------------------------------------------------------

QString TEmAberto::SqlEmAberto()
{
    return QStringLiteral(
        "SELECT CAST('FRANQUIA' AS CHAR(8)) AS TIPO, O.CM_COD_OS AS CODPK, O.CM_NUM_OS AS NUMERO, "
        "CAST(O.CM_FRAN_QUIA AS NUMERIC(18,2)) AS TOTAL, "
        "CAST(COALESCE(O.CM_VEC, '') || ' ' || COALESCE(O.CM_PLC_VEC, '') AS VARCHAR(300)) AS COMPLEMENTO, "
        "O.CM_COD_CLI AS CODCLI, CAST(O.CM_NOM_CLI AS VARCHAR(200)) AS CLIENTE "
        "FROM TAB_CAD_OS O WHERE O.CM_STA_TUS = ? AND COALESCE(O.CM_COD_SEG, 0) > 0 "
        "UNION ALL SELECT CAST('OS' AS CHAR(8)), O.CM_COD_OS, O.CM_NUM_OS, CAST(O.CM_VAL_TOT AS NUMERIC(18,2)), "
        "CAST(COALESCE(O.CM_VEC, '') || ' ' || COALESCE(O.CM_PLC_VEC, '') AS VARCHAR(300)), O.CM_COD_CLI, "
        "CAST(O.CM_NOM_CLI AS VARCHAR(200)) "
        "FROM TAB_CAD_OS O WHERE O.CM_STA_TUS = ? AND COALESCE(O.CM_COD_SEG, 0) <= 0 "
        "UNION ALL SELECT CAST('VENDA' AS CHAR(8)), V.CM_COD_VND, V.CM_NUM_ORC, CAST(V.CM_VAL_TOT AS NUMERIC(18,2)), "
        "CAST('CPF:' || COALESCE(V.CM_CPF_CLI, '') AS VARCHAR(300)), V.CM_COD_CLI, CAST(V.CM_NOM_CLI AS VARCHAR(200)) "
        "FROM TAB_VND_BAL V WHERE V.CM_STA_TUS = ?");
}

void TEmAberto::filtra()
{
    const QString aberto = Codigo(TStatusDocumento::EmAberto);
    leLinhas(SqlEmAberto(), {aberto, aberto, aberto});
}

bool TEmAberto::Mostra()
{
    if (!bAddNaFatura)
        iCodclisel = 0;
    filtra();
    if (bSelecionar && !bAddNaFatura) {
        bSelecionar = false;
        ReceberSinal(sTipo, iCodPK);
        return true;
    }
    return false;
}

bool TEmAberto::Seleciona(int iLinha)
{
    const TLinhaEmAberto* l = Linha(iLinha, s("Nenhuma  OS/VENDA selecionada na grade."));
    if (!l)
        return false;
    const TLinhaEmAberto escolhida = *l;
    if (bAddNaFatura)
        return Adiciona(escolhida.sTipo, escolhida.iCodPK);
    ReceberSinal(escolhida.sTipo, escolhida.iCodPK);
    return true;
}

bool TEmAberto::VerificaStatusEnvio(const QString& sTipoDoc, const QString& sStatus, int iCodDoc)
{
    const QString t = sTipoDoc.trimmed();
    if (!ehOsEmAberto(t) && t != QLatin1String("VENDA"))
        return false;
    TCaixa caixa(m_p);
    caixa.iCodCxa = iCodCxa;
    caixa.EsperaAleatoria();
    TUnitOfWork u(m_p.DBAUTO());
    const bool bTomado = caixa.Reivindica(t, sStatus, iCodDoc, Codigo(TStatusDocumento::EmAberto));
    u.Confirma();
    return bTomado;
}

void TEmAberto::AdicionaItemFatura(const QString& sTipoDoc, int iCodDoc)
{
    const QString t = sTipoDoc.trimmed();
    const bool bOs = ehOsEmAberto(t);
    TCaixa caixa(m_p);
    // Its value as it stands now, whatever status the claim gave it.
    const QVariant status = Sql::Primeiro(m_p.DBAUTO(),
                                          bOs ? QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?")
                                              : QStringLiteral("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                                          {iCodDoc});
    const TEnvioCaixa doc = caixa.LeEnvio(t, iCodDoc, status.toString());
    if (!doc.Valido())
        throw TErroBanco(s("Documento não encontrado: ") + t);
    QString erro;
    if (m_p.InsereLinhaIncrementa(QStringLiteral("TAB_ITENS_FATURA"), QStringLiteral("CM_COD_ITEM_FATURA"),
                                  {{QStringLiteral("CM_COD_FATURA"), iCodFatura},
                                   {QStringLiteral("CM_TIP_DOC"), doc.sTipo},
                                   {QStringLiteral("CM_CART_ERA"), QStringLiteral("N")},
                                   {QStringLiteral("CM_COD_OS"), bOs ? iCodDoc : -1},
                                   {QStringLiteral("CM_COD_VND"), bOs ? -1 : iCodDoc},
                                   {QStringLiteral("CM_COD_REC_AVU"), -1},
                                   {QStringLiteral("CM_VALOR_DOC"), doc.iTotal.ParaColuna()}},
                                  &erro)
        < 1)
        throw TErroBanco(erro);
}

bool TEmAberto::Adiciona(const QString& sTipoDoc, int iCodDoc)
{
    const QString t = sTipoDoc.trimmed();
    {
        TCaixa caixa(m_p);
        caixa.EsperaAleatoria();
    }
    const bool bExiste = Sql::Primeiro(m_p.DBAUTO(),
                                       ehOsEmAberto(t) ? QStringLiteral("SELECT 1 FROM TAB_CAD_OS WHERE CM_COD_OS = ?")
                                                       : QStringLiteral("SELECT 1 FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                                       {iCodDoc})
                             .isValid();
    {
        TUnitOfWork u(m_p.DBAUTO());
        TCaixa caixa(m_p);
        caixa.iCodCxa = iCodCxa;
        if (caixa.Reivindica(t, Codigo(TStatusDocumento::Faturada), iCodDoc, Codigo(TStatusDocumento::EmAberto))) {
            AdicionaItemFatura(t, iCodDoc);
            u.Confirma();
            return true;
        }
    }
    // Gone: its notice came from the claim. Taken by another station: told, and out of the list.
    if (bExiste)
        m_p.Mensagens().Aviso(s("Essa ") + t + s(" parece estar sendo processado por outro caixa/computador. "
                                                  "Verifique e/ou tente novamente."),
                              kAviso);
    filtra();
    return false;
}

void TEmAberto::ReceberSinal(const QString& sTipoDoc, int iCodDoc)
{
    abre(QStringLiteral("TFrmPgtFatura"), {{"iCodPK", iCodDoc},
                                          {"sTipo", sTipoDoc.trimmed()},
                                          {"bCriaFatura", true},
                                          {"bCriaSinal", true},
                                          {"iCodCxa", iCodCxa},
                                          {"iCodDiaCxa", iCodDiaCxa},
                                          {"dTrocoAnt", 0.0}});
}
