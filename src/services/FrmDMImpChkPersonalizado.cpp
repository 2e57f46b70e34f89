/*
 * Prints one check list's items as detail rows under the company's trade name. AbreEmpresa and
 * AbreItens load the data beforehand, and emite passes what they left to the report, so printing
 * without them gives a form with no items or no heading name.
 */
#include "services/FrmDMImpChkPersonalizado.h"

#include "database/SqlLinhas.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

TFrmDMImpChkPersonalizado::TFrmDMImpChkPersonalizado(TDMPrincipal& principal) : m_p(principal) {}

void TFrmDMImpChkPersonalizado::AbreEmpresa()
{
    m_empresa = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
}

QString TFrmDMImpChkPersonalizado::Numero(const QVariant& vNumOrd)
{
    // A null number gives an empty text; going on would turn it into 0 and print "0º".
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
    // The printed text is added to each row under "Numero", beside the raw CM_NUM_ORD, so 3 also
    // appears as "3º".
    for (QVariantMap& l : m_itens)
        l.insert(s("Numero"), Numero(l.value(s("CM_NUM_ORD"))));
}

bool TFrmDMImpChkPersonalizado::emite(const std::function<bool(TRelatorio&)>& saida)
{
    // One kind is accepted, and TipoImp starts empty, so the caller must set it before printing.
    if (TipoImp != s("TipoPersonalizado")) {
        m_erro = s("Tipo de check-list desconhecido: %1.").arg(TipoImp);
        return false;
    }
    const auto prepara = [this](TRelatorio& r) {
        r.DefineDados(TDadosRelatorio::DasLinhas(m_itens));
        r.DefineParametro(s("CM_FAN_TAS"), m_empresa.value(s("CM_FAN_TAS")).toString().trimmed());
        return true;
    };
    return TRelatorio::Emite(m_p, s("CheckListPersonalizado"), prepara, saida, m_erro);
}

bool TFrmDMImpChkPersonalizado::Imprimir(QWidget* pai)
{
    return emite([pai](TRelatorio& r) { return r.Visualiza(pai); });
}

bool TFrmDMImpChkPersonalizado::GeraPDF(const QString& sCaminho)
{
    return emite([&sCaminho](TRelatorio& r) { return r.GeraPDF(sCaminho); });
}
