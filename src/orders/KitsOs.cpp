#include "orders/KitsOs.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "orders/Os.h"
#include "orders/PecOs.h"
#include "orders/SqlLinhasOs.h"
#include "orders/SvcOs.h"
#include "services/DesOs.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cmath>

namespace {
// The new line's key; a generator that gives none stops the line with the notice.
int chaveKit(TDMPrincipal& principal, const QString& sTabela, const QString& sGerador)
{
    const int chave = principal.GeraSequence(sTabela, sGerador);
    if (chave <= 0)
        principal.Mensagens().Aviso(s("Não foi possível salvar o registro. Tente novamente."), QStringLiteral("Aviso"));
    return chave;
}
} // namespace

TKitsOs::TKitsOs(TDMPrincipal& principal, TOs& os) : m_p(principal), m_os(os) {}

bool TKitsOs::leQtd(const QString& sQtd, double& dQtd)
{
    bool ok = false;
    dQtd = Texto::StrToFloat(sQtd.trimmed(), &ok);
    if (!ok || !SqlLinhasOs::QtdCabeNaColuna(m_p.DBAUTO(), QStringLiteral("TAB_PEC_OS"), QStringLiteral("CM_QTD_POS"), dQtd)) {
        m_p.Mensagens().Informacao(s("Quantidade inválida!"), QStringLiteral("Aviso"));
        return false;
    }
    return true;
}

QString TKitsOs::pagador() const
{
    return m_os.Valor(QStringLiteral("CM_COD_SEG")).toInt() < 1 ? QStringLiteral("CLIENTE") : QStringLiteral("SEGURADORA");
}

void TKitsOs::depois(bool bServico)
{
    m_os.RecalcOs();
    TDesOs des(m_p, m_os.Codigo(), false);
    try {
        // Every line of the kind worked out again, or none.
        TUnitOfWork u(m_p.DBAUTO());
        if (bServico)
            des.RecalcLiqSv();
        else
            des.RecalcLiqPc();
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    SqlLinhasOs::ContaLinhas(m_p, m_os);
    if (Alterou)
        Alterou(bServico);
    QCoreApplication::processEvents();
}

bool TKitsOs::grava(bool bServico, const std::function<bool()>& escrita)
{
    try {
        TUnitOfWork u(m_p.DBAUTO());
        if (!escrita())
            return false;
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    depois(bServico);
    return true;
}

bool TKitsOs::PodeAbrir()
{
    if (!m_os.TemOS() || !m_os.PodeMudar() || SqlLinhasOs::Corrigindo(m_p, m_os.Codigo()))
        return false;
    if (!SqlLinhasOs::EntraBloqueada(m_p, m_os))
        return false;
    if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_KIT")).toInt() <= 0) {
        m_p.Mensagens().Informacao(s("Não existe nenhum KIT a ser incluído na OS. Para criar um KIT clique na aba: PRODUTOS > MONTAGEM DE KIT."),
                                   QStringLiteral("Aviso"));
        return false;
    }
    return true;
}

bool TKitsOs::IncluiItemKit(const QString& sQtd, const QString& sDescr, TCentavos dValor)
{
    double dQtd = 0;
    if (!m_os.TemOS() || !leQtd(sQtd, dQtd))
        return false;
    return grava(false, [&] {
        const int chave = chaveKit(m_p, QStringLiteral("TAB_PEC_OS"), QStringLiteral("GEN_TAB_PEC_OS_ID"));
        if (chave <= 0)
            return false;
        Sql::Consulta(m_p.DBAUTO(),
                      QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, "
                                     "CM_VAL_UNI, CM_QTD_POS, CM_VAL_TOT, CM_PLC_VEC, CM_REV, CM_COBRADO_DE, CM_LMB_REV, CM_LMB_ADO, "
                                     "CM_COD_FUN) VALUES (?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, 'S', ?, 0, 'N', -1)"),
                      {chave, m_os.Codigo(), m_os.Numero() > 0 ? QVariant(m_os.Numero()) : QVariant(), m_os.TipoLinhas(), sDescr.left(120), dValor.ParaColuna(),
                       dQtd, Texto::RoundTo2(dQtd * dValor.Reais()), m_os.Valor(QStringLiteral("CM_PLC_VEC")), pagador()});
        return true;
    });
}

bool TKitsOs::IncluiItemKitCad(const QString& sQtd, int iCodEst, TCentavos dValor, bool bAtuVal)
{
    double dQtd = 0;
    if (!m_os.TemOS() || !leQtd(sQtd, dQtd))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    return grava(false, [&] {
        QSqlQuery ex = Sql::Consulta(db, QStringLiteral("SELECT FIRST 1 CM_COD_POS, CM_QTD_POS, CM_VAL_UNI FROM TAB_PEC_OS "
                                                        "WHERE CM_COD_OS = ? AND CM_COD_EST = ? ORDER BY CM_COD_POS"),
                                     {m_os.Codigo(), iCodEst});
        const bool existe = ex.next();
        QSqlQuery pr = Sql::Consulta(db, QStringLiteral("SELECT CM_QTD_DSP, CM_DES_PROD, CM_UNI_DAD, CM_COD_FOR, CM_COD_AUT "
                                                        "FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                     {iCodEst});
        const bool temProd = pr.next();
        m_p.AbreCfgGer();
        if (temProd && pr.value(0).toDouble() < dQtd) {
            if (Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_TER_EST")))) {
                m_p.Mensagens().Informacao(s("A quantidade disponível em estoque não é suficiente."), QStringLiteral("Aviso"));
                return false;
            }
            if (!m_p.Mensagens().Pergunta(s("A quantidade disponível em estoque não é suficiente. Deseja continuar?"), QStringLiteral("Aviso")))
                return false;
        }
        if (existe) {
            const int pos = ex.value(0).toInt();
            TPecOs pecas(m_p, m_os);
            const QString status = pecas.DevolveStatusSolicitacao(pos);
            if (status == QLatin1String("SOLICITADO") || status == QLatin1String("ENTREGUE")) {
                m_p.Mensagens().Informacao(s("O produto a ser incluído já consta na OS como ") + status + s(". Portanto não será incluído.") +
                                               QStringLiteral("\r") +
                                               s("Marque a solicitação como DEVOLVIDO ou apague a solicitação antes de incluir esse "
                                                 "produto na OS."),
                                           QStringLiteral("Aviso"));
                return false;
            }
            const double nova = ex.value(1).toDouble() + dQtd;
            Sql::Consulta(db,
                          QStringLiteral("UPDATE TAB_PEC_OS SET CM_QTD_POS = ?, CM_VAL_TOT = ?, CM_NUM_OS = COALESCE(?, CM_NUM_OS) "
                                         "WHERE CM_COD_POS = ?"),
                          {nova, Texto::RoundTo2(nova * ex.value(2).toDouble()),
                           m_os.Numero() > 0 ? QVariant(m_os.Numero()) : QVariant(), pos});
        } else {
            if (!temProd) {
                m_p.Mensagens().Aviso(s("Produto não encontrado."), QStringLiteral("Aviso"));
                return false;
            }
            const int chave = chaveKit(m_p, QStringLiteral("TAB_PEC_OS"), QStringLiteral("GEN_TAB_PEC_OS_ID"));
            if (chave <= 0)
                return false;
            const bool loja = m_p.QryCfgGer.Texto(QStringLiteral("CM_CMP_BUS")).trimmed().toUpper() == QLatin1String("LOJA");
            TPecOs pecas(m_p, m_os);
            const double uni = (bAtuVal ? pecas.PrecoVenda(iCodEst) : dValor).Reais();
            Sql::Consulta(db,
                          QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, "
                                         "CM_UNI_PEC, CM_COD_PEC, CM_VAL_UNI, CM_QTD_POS, CM_VAL_TOT, CM_PLC_VEC, CM_REV, "
                                         "CM_COBRADO_DE, CM_LMB_REV, CM_LMB_ADO, CM_COD_FUN) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, 0, 'N', -1)"),
                          {chave, m_os.Codigo(), m_os.Numero() > 0 ? QVariant(m_os.Numero()) : QVariant(), m_os.TipoLinhas(), iCodEst,
                           pr.value(1).toString().left(120), pr.value(2).toString().toUpper().left(10),
                           pr.value(loja ? 4 : 3).toString().left(50), uni, dQtd, Texto::RoundTo2(dQtd * uni),
                           m_os.Valor(QStringLiteral("CM_PLC_VEC")), pagador()});
        }
        return true;
    });
}

bool TKitsOs::IncluiItemKitSv(const QString& sQtd, const QString& sDescr, TCentavos dValor)
{
    double dQtd = 0;
    if (!m_os.TemOS() || !leQtd(sQtd, dQtd))
        return false;
    // Service lines hold whole quantities: a fraction is refused rather than cut.
    if (std::fabs(dQtd - std::round(dQtd)) > 1e-9) {
        m_p.Mensagens().Informacao(s("Quantidade inválida!"), QStringLiteral("Aviso"));
        return false;
    }
    const int iQtd = static_cast<int>(std::lround(dQtd));
    return grava(true, [&] {
        const int chave = chaveKit(m_p, QStringLiteral("TAB_SVC_OS"), QStringLiteral("GEN_TAB_SVC_OS_ID"));
        if (chave <= 0)
            return false;
        Sql::Consulta(m_p.DBAUTO(),
                      QStringLiteral("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_DES_SOS, "
                                     "CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_COD_FUN, CM_PER_CMS, CM_TER_CRO, CM_COD_FOR, CM_REV, "
                                     "CM_LMB_REV, CM_LMB_ADO, CM_COBRADO_DE) "
                                     "VALUES (?, ?, ?, ?, -1, ?, ?, ?, ?, -1, 0, 'N', -1, 'S', 0, 'N', ?)"),
                      {chave, m_os.Codigo(), m_os.Numero() > 0 ? QVariant(m_os.Numero()) : QVariant(), m_os.TipoLinhas(), sDescr.left(120), iQtd,
                       dValor.ParaColuna(), Texto::RoundTo2(dValor.Reais() * iQtd), pagador()});
        return true;
    });
}

bool TKitsOs::IncluiItemKitCadSv(const QString& sQtd, int iCodSv, TCentavos dValor, bool /*bAtuVal*/)
{
    // A new line takes the kit's value whatever the check box says: the catalogue price of a
    // service depends on the supplier and duration, which a kit does not carry.
    double dQtd = 0;
    if (!m_os.TemOS() || !leQtd(sQtd, dQtd))
        return false;
    TSvcOs servicos(m_p, m_os);
    if (!servicos.IncluiSV(sQtd, iCodSv, -1, dValor, false))
        return false;
    if (Alterou)
        Alterou(true);
    QCoreApplication::processEvents();
    return true;
}
