#include "taxes/IcmsConsumidor.h"

#include "core/Utf8.h"
#include "database/Colunas.h"

namespace {

TDefLinhaTributo defLinhaNFCe(bool bProduto)
{
    TDefLinhaTributo def;
    def.sTabela = bProduto ? s("TAB_ICMS_NFCE_PROD") : s("TAB_ICMS_NFCE_PDR");
    def.bPorProduto = bProduto;
    def.campos << s("CM_MOD_BC") << s("CM_ALQ_ICMS") << s("CM_PER_REDU_BC_ICMS");
    def.rotulos.insert(s("CM_ALQ_ICMS"), s("Alíquota do ICMS"));
    def.rotulos.insert(s("CM_PER_REDU_BC_ICMS"), s("% redução da BC ICMS"));
    return def;
}

TDefLinhaTributo defLinhaSAT(bool bProduto)
{
    TDefLinhaTributo def;
    def.sTabela = bProduto ? s("TAB_ICMS_SAT_PROD") : s("TAB_ICMS_SAT_PDR");
    def.bPorProduto = bProduto;
    def.campos << s("CM_CST_CSOSN") << s("CM_ALQ_ICMS");
    def.rotulos.insert(s("CM_ALQ_ICMS"), s("Aliquota %"));
    return def;
}

// A rate below zero goes back to 0 and stops the save with its notice.
QString zeraNegativoIcmsConsumidor(TLinhaTributo& l, const char* campo, const char* aviso)
{
    if (!l.AbaixoDeZero(s(campo)))
        return QString();
    l.DefineValor(s(campo), 0.0);
    l.RecusaNoCampo(s(campo));
    return s(aviso);
}

} // namespace

const QList<TOpcaoIcmsConsumidor>& TIcmsNFCe::Modalidades()
{
    static const QList<TOpcaoIcmsConsumidor> l = {
        {"0", "0 - Margem Valor Agregado (%)"},
        {"1", "1 - Pauta (Valor)"},
        {"2", "2 - Preço Tabelado Máx. (valor)"},
        {"3", "3 - Valor da operação"},
    };
    return l;
}

TIcmsNFCe::TIcmsNFCe(TDMPrincipal& principal, bool bProduto) : TIcmsConsumidor(principal, defLinhaNFCe(bProduto), bProduto)
{
    m_linha.Padroes = [](TLinhaTributo& l) { l.DefineValor(s("CM_MOD_BC"), 3); };
    m_linha.Verifica = [this](TLinhaTributo&) { return verifica(); };
}

QString TIcmsNFCe::verifica()
{
    if (Colunas::Vazio(m_linha.Valor(s("CM_MOD_BC")))) {
        m_linha.RecusaNoCampo(s("CM_MOD_BC"));
        return s("Favor selecionar a modalidade de determinação da BC do ICMS.");
    }
    QString r = zeraNegativoIcmsConsumidor(m_linha, "CM_ALQ_ICMS", "A alíquota do ICMS não pode ser menor que zero.");
    if (r.isEmpty())
        r = zeraNegativoIcmsConsumidor(m_linha, "CM_PER_REDU_BC_ICMS",
                                       "O percentual de redução da BC ICMS não pode ser menor que zero.");
    return r;
}

const QList<TOpcaoIcmsConsumidor>& TIcmsSAT::Codigos()
{
    static const QList<TOpcaoIcmsConsumidor> l = {
        {"00", "00 - Tributada integralmente"},
        {"20", "20 - Com redução de base de cálculo"},
        {"40", "40 - Isenta"},
        {"41", "41 - Não tributada"},
        {"50", "50 - Suspensão"},
        {"60", "60 - ICMS cobrado anteriormente por ST"},
        {"90", "90 - Outros"},
        {"102", "102 - Trib. pelo simples sem permissão de crédito"},
        {"300", "300 - Imune"},
        {"500", "500 -  ICMS cobrado anteriormente por ST"},
        {"900", "900 - Outros"},
    };
    return l;
}

TIcmsSAT::TIcmsSAT(TDMPrincipal& principal, bool bProduto) : TIcmsConsumidor(principal, defLinhaSAT(bProduto), bProduto)
{
    m_linha.Padroes = [](TLinhaTributo& l) {
        l.DefineValor(s("CM_CST_CSOSN"), s("102"));
        l.DefineValor(s("CM_ALQ_ICMS"), 0.0);
    };
    m_linha.Verifica = [this](TLinhaTributo&) { return verifica(); };
}

QString TIcmsSAT::verifica()
{
    if (m_linha.Texto(s("CM_CST_CSOSN")).trimmed().isEmpty()) {
        m_linha.RecusaNoCampo(s("CM_CST_CSOSN"));
        return s("Favor selecionar o CST ou CSOSN.");
    }
    return zeraNegativoIcmsConsumidor(m_linha, "CM_ALQ_ICMS", "A alíquota do ICMS não pode ser menor que zero.");
}
