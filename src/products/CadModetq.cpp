#include "products/CadModetq.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"

namespace {

const QStringList& colunasCadModetq()
{
    static const QStringList c{
        s("CM_NOM_IMP"),   s("CM_TOP_INI"), s("CM_MRG_INI"), s("CM_DST_HOR"),     s("CM_DST_VRT"), s("CM_ALT_ETQ"),
        s("CM_LRG_ETQ"),   s("CM_QTD_CL"),  s("CM_QTD_LN"),  s("CM_TAM_FNT"),     s("CM_ALT_BAR"), s("CM_TIP_BAR"),
        s("CM_CAM_PO"),    s("CM_TXT_BAR"), s("CM_IMP_DES"), s("CM_IMP_COD"),     s("CM_IMP_COD_FAB"),
        s("CM_IMP_BAR"),   s("CM_IMP_VAL"), s("CM_IMP_LOC"), s("CM_IMP_APLIC"),   s("CM_IMP_FAB"),
        s("CM_IMP_COD_INT")};
    return c;
}

bool vazioCadModetq(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

TCadModetq::TCadModetq(TDMPrincipal& principal)
    : m_p(principal), m_cad(principal, TDefCadastro{s("TAB_IMP_ETQ"), s("CM_COD_IMP"), colunasCadModetq(), QString()})
{
    m_cad.bAutoEdita = true;
    m_cad.AposInserir = [](TCadastro& c) {
        c.DefineValor(s("CM_TIP_BAR"), s("CodeUPC_A"));
        c.DefineValor(s("CM_CAM_PO"), s("BAR"));
        c.DefineValor(s("CM_TXT_BAR"), s("bcoNone"));
        for (const char* col : {"CM_IMP_DES", "CM_IMP_COD", "CM_IMP_BAR", "CM_IMP_VAL", "CM_IMP_COD_INT"})
            c.DefineValor(QString::fromLatin1(col), s("S"));
        for (const char* col : {"CM_IMP_COD_FAB", "CM_IMP_LOC", "CM_IMP_APLIC", "CM_IMP_FAB"})
            c.DefineValor(QString::fromLatin1(col), s("N"));
    };
    m_cad.AntesDeSalvar = [](TCadastro& c) -> QString {
        if (c.Valor(s("CM_NOM_IMP")).toString().trimmed().isEmpty()) {
            c.RecusaNoCampo(s("CM_NOM_IMP"));
            return s("Preencha o nome do modelo antes de salvar.");
        }
        const QList<QPair<const char*, const char*>> medidas{
            {"CM_TOP_INI", "Preencha o \"Topo\" do modelo antes de salvar."},
            {"CM_MRG_INI", "Preencha a \"Margem\" do modelo antes de salvar."},
            {"CM_DST_VRT", "Preencha a \"Distancia vertical\" do modelo antes de salvar."},
            {"CM_DST_HOR", "Preencha a \"Distancia horizontal\" do modelo antes de salvar."},
            {"CM_ALT_ETQ", "Preencha a \"Altura da etiqueta\" do modelo antes de salvar."},
            {"CM_LRG_ETQ", "Preencha a \"Largura da etiqueta\" do modelo antes de salvar."}};
        for (const auto& [col, msg] : medidas)
            if (vazioCadModetq(c.Valor(QString::fromLatin1(col)))) {
                c.RecusaNoCampo(QString::fromLatin1(col));
                return s(msg);
            }
        struct TContagem {
            const char* col;
            const char* vazio;
            const char* zero;
        };
        const TContagem contagens[] = {
            {"CM_QTD_CL", "Preencha a \"Quantidade por Linha\" do modelo antes de salvar.",
             "A \"Quantidade por linha\" deve ser maior que zero."},
            {"CM_QTD_LN", "Preencha a \"Quantidade por Coluna\" do modelo antes de salvar.",
             "A \"Quantidade por coluna\" deve ser maior que zero."},
            {"CM_TAM_FNT", "Preencha o \"Tamanho da fonte\" do modelo antes de salvar.",
             "Tamanho da fonte deve ser maior que zero."}};
        for (const TContagem& k : contagens) {
            const QVariant v = c.Valor(QString::fromLatin1(k.col));
            if (vazioCadModetq(v)) {
                c.RecusaNoCampo(QString::fromLatin1(k.col));
                return s(k.vazio);
            }
            bool ok = false;
            const int n = v.toString().trimmed().toInt(&ok);
            if (!ok || n <= 0) {
                c.RecusaNoCampo(QString::fromLatin1(k.col));
                return s(k.zero);
            }
        }
        return {};
    };
}

bool TCadModetq::Apaga()
{
    if (m_cad.Estado() == TEstadoCadastro::Inserindo) {
        m_cad.Cancela();
        return true;
    }
    if (m_cad.QuantidadeGravada() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum modelo para ser apagado."), kAviso);
        return false;
    }
    m_cad.Cancela();
    return m_cad.Exclui();
}

const QList<QPair<QString, QString>>& TCadModetq::Tipos()
{
    static const QList<QPair<QString, QString>> t{
        {s("EAN8"), s("CodeEAN8")},           {s("EAN13"), s("CodeEAN13")},       {s("UPC_A"), s("CodeUPC_A")},
        {s("CODE128A"), s("CodeEAN128A")},    {s("CODE128B"), s("CodeEAN128B")},  {s("CODE128C"), s("CodeEAN128C")},
        {s("CODE2 e 5 Interv"), s("Code2e5I")}};
    return t;
}

const QList<QPair<QString, QString>>& TCadModetq::Campos()
{
    static const QList<QPair<QString, QString>> t{
        {s("Cód. Barras"), s("BAR")}, {s("Cód. Loja"), s("LOJA")}, {s("Cód. Fabricante"), s("FAB")}, {s("Cód. Montadora"), s("MONT")}};
    return t;
}

const QList<QPair<QString, QString>>& TCadModetq::Estilos()
{
    static const QList<QPair<QString, QString>> t{{s("Apenas barras"), s("bcoNone")}, {s("Barras e código"), s("bcoCode")}};
    return t;
}
