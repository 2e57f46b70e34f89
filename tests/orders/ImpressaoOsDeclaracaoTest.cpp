// The declaration editor: the caption and number button of each kind, a placeholder at the caret,
// placeholders stored in upper case, the kinds kept apart, and the question on closing.
#include "orders/ImpOsDeclaracao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

QString textoDeclaracao(TTesteBanco& b, const char* tipo)
{
    return b.Valor(s("SELECT CM_TEXTO FROM TAB_CAD_DECLARACAO WHERE CM_TIP_DECLARACAO = ?"), {s(tipo)}).toString();
}

void caret(TFrmCadDeclaracao& w, int pos)
{
    QTextCursor c = w.DbRichDeclaracao->textCursor();
    c.setPosition(pos);
    w.DbRichDeclaracao->setTextCursor(c);
}

} // namespace

TEST(ImpressaoOsDeclaracao, TituloPorTipo)
{
    TTesteBanco b;
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"OS", "DECLARAÇÃO ADICIONAL - OS", "Número da OS"},
        {"OC", "DECLARAÇÃO ADICIONAL - ORÇAMENTO", "Número do Orçamento"},
    };
    for (const auto& [tipo, titulo, botao] : casos) {
        TFrmCadDeclaracao w(*b.dm);
        w.sTipo = s(tipo);
        w.show();
        EXPECT_EQ(w.windowTitle(), s(titulo));
        EXPECT_EQ(w.BtnNumero->text(), s(botao));
        EXPECT_EQ(w.DbRichDeclaracao->toPlainText(), textoDeclaracao(b, tipo));
        EXPECT_FALSE(w.BtnSalvar->isEnabled());
        EXPECT_FALSE(w.BtnCancelar->isEnabled());
    }
}

// "Nome do Representante" at the caret in the middle, a typed lower-case placeholder stored in
// upper case, "Salvar" keeps the other kind's text as it was.
TEST(ImpressaoOsDeclaracao, InsereESalva)
{
    TTesteBanco b;
    const QString outro = textoDeclaracao(b, "OS");
    TFrmCadDeclaracao w(*b.dm);
    w.sTipo = s("OC");
    w.show();
    w.DbRichDeclaracao->setPlainText(s("Eu,  recebi em [data/Hora] o nº [Numero]."));
    EXPECT_TRUE(w.BtnSalvar->isEnabled());
    caret(w, 4);
    w.BtnNome->click();
    EXPECT_EQ(w.DbRichDeclaracao->toPlainText(), s("Eu, [NOME] recebi em [data/Hora] o nº [Numero]."));
    caret(w, int(w.DbRichDeclaracao->toPlainText().size()));
    w.BtnCpf->click();
    EXPECT_TRUE(w.DbRichDeclaracao->toPlainText().endsWith(s("[Numero].[CPF]")));
    w.BtnSalvar->click();
    EXPECT_EQ(textoDeclaracao(b, "OC"), s("Eu, [NOME] recebi em [DATA/HORA] o nº [NUMERO].[CPF]"));
    EXPECT_EQ(textoDeclaracao(b, "OS"), outro);
    EXPECT_FALSE(w.isVisible());
}

// Closing while editing asks; Yes saves, No discards.
TEST(ImpressaoOsDeclaracao, FecharPergunta)
{
    for (const bool sim : {true, false}) {
        TTesteBanco b;
        const QString antes = textoDeclaracao(b, "OS");
        TFrmCadDeclaracao w(*b.dm);
        w.sTipo = s("OS");
        w.show();
        w.DbRichDeclaracao->setPlainText(s("NOVO [nome]"));
        b.msg.respostas = {sim};
        w.close();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações na declaração?")});
        EXPECT_EQ(textoDeclaracao(b, "OS"), sim ? s("NOVO [NOME]") : antes);
    }
}
