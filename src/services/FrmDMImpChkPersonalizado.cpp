#include "services/FrmDMImpChkPersonalizado.h"

#include "database/SqlLinhas.h"
#include "reports/Relatorio.h"
#include "shell/DMPrincipal.h"
#include "shell/Utf8.h"

TFrmDMImpChkPersonalizado::TFrmDMImpChkPersonalizado(TDMPrincipal& principal) : m_p(principal) {}

void TFrmDMImpChkPersonalizado::AbreEmpresa()
{
    m_empresa = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
}

QString TFrmDMImpChkPersonalizado::Numero(const QVariant& vNumOrd)
{
    if (vNumOrd.isNull() || !vNumOrd.isValid())
        return {};
    return QString::number(vNumOrd.toLongLong()) + s("º");
}

void TFrmDMImpChkPersonalizado::AbreItens(int iCodChk)
{
    m_itens = Sql::Linhas(m_p.DBAUTO(),
                          s("SELECT CM_COD_ITE_CHK, CM_COD_CHK_LIST, CM_DES_CRI, CM_NUM_ORD FROM TAB_ITEM_CHK_LIST "
                            "WHERE CM_COD_CHK_LIST = ? ORDER BY CM_COD_ITE_CHK"),
                          {iCodChk});
    for (QVariantMap& l : m_itens)
        l.insert(s("Numero"), Numero(l.value(s("CM_NUM_ORD"))));
}

bool TFrmDMImpChkPersonalizado::emite(bool bPdf, const QString& sCaminho, QWidget* pai)
{
    m_erro.clear();
    if (TipoImp != s("TipoPersonalizado")) {
        m_erro = s("Tipo de check-list desconhecido: %1.").arg(TipoImp);
        return false;
    }
    TRelatorio r(m_p, s("CheckListPersonalizado"));
    if (!r.Valido()) {
        m_erro = r.Erro();
        return false;
    }
    r.DefineDados(TDadosRelatorio::DasLinhas(m_itens));
    r.DefineParametro(s("CM_FAN_TAS"), m_empresa.value(s("CM_FAN_TAS")).toString().trimmed());
    const bool ok = bPdf ? r.GeraPDF(sCaminho) : r.Visualiza(pai);
    m_erro = r.Erro();
    return ok;
}

bool TFrmDMImpChkPersonalizado::Imprimir(QWidget* pai)
{
    return emite(false, {}, pai);
}

bool TFrmDMImpChkPersonalizado::GeraPDF(const QString& sCaminho)
{
    return emite(true, sCaminho, nullptr);
}
