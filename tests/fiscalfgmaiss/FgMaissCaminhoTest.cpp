// The road a new shop of an FGMAISS city takes, offscreen, from the launcher: "Ordem de Serviço"
// on the customer, "Impressão / e-mail", "Preparar NFS-e", the settings on first use typed in
// "COFIGURAÇÕES - FGMAISS", "PREPARAR NFSE - FGMAISS", "Salvar", "Emitir", the provider's box,
// "EMITIDO"; then the launcher's "NFS-e", the list, its cancel with a reason, "CANCELADO".
#include "FixturaFgMaiss.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "fiscal/nfse/FgMaissCaixas.h"
#include "fiscal/nfse/FgMaissFrmCfg.h"
#include "fiscal/nfse/FgMaissFrmCtr.h"
#include "fiscal/nfse/FgMaissFrmPrep.h"
#include "orders/FrmOs.h"
#include "orders/FrmoptionsOS.h"
#include "principal/FrmBotoes.h"
#include "support/CaminhoNFSe.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "ui/AcoesLancamento.h"
#include "ui/Editores.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class FgMaissCaminho : public TFixturaFgMaiss {
protected:
    FgMaissCaminho()
    {
        banco.Sql(QStringLiteral("DELETE FROM TAB_CFG_NFSE_FGMAISS")); // the settings on first use
        banco.Sql(QStringLiteral("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (77, ?, 'ABC1D23', 'GOL')"),
                  {FixturaNFe::kClienteOrdem});
    }
    void lanca(const char* botao, TFrmBotoes& botoes)
    {
        const TAcaoLancamento* acao = AcoesLancamento::Procura(QString::fromLatin1(botao));
        ASSERT_NE(acao, nullptr);
        TLancamento l{*banco.dm, botoes, *acao, nullptr};
        ASSERT_TRUE(Janelas::ExecutaLancador(QString::fromLatin1(botao), l));
    }
    // The provider's box, looked at and closed.
    void fechaCaixa(QStringList& linhas)
    {
        QuandoAbrir<TFrmMsgRetornoNFseFGMAISS>([&linhas](TFrmMsgRetornoNFseFGMAISS* c) {
            linhas = c->Linhas();
            c->BtnOK->click();
        });
    }
};

} // namespace

TEST_F(FgMaissCaminho, DaOrdemAoEmitidoEAoCancelamento)
{
    TFrmBotoes botoes(*banco.dm);
    int ordem = -1;
    bool configurou = false;
    QString situacaoNaJanela;
    QStringList envio, cancelamento;

    QuandoAbrir<TFrmConfigFGMAISS>([&](TFrmConfigFGMAISS* w) {
        // Made with its defaults as the window opened.
        configurou = banco.Valor(QStringLiteral("SELECT CM_NUM_CTR FROM TAB_CFG_NFSE_FGMAISS")).toString() == "00000001";
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("COFIGURAÇÕES - FGMAISS"));
        DigitaEm(w->EdtCnpjPrefeitura, QStringLiteral("76000000000100"));
        DigitaEm(w->EdtUsuario, QStringLiteral("123456"));
        DigitaEm(w->EdtSenha, QStringLiteral("s3nh@"));
        DigitaEm(w->EdtCodItem, QStringLiteral("1401"));
        DigitaEm(w->EdtIss, QStringLiteral("2,00"));
        DigitaEm(w->EdtPis, QStringLiteral("0,65"));
        DigitaEm(w->EdtCofins, QStringLiteral("3,00"));
        w->BtnSalvar->click();
    });
    QuandoAbrir<TFrmPrepNFseFGMAISS>([&](TFrmPrepNFseFGMAISS* w) {
        EXPECT_EQ(w->windowTitle(), "PREPARAR NFSE - FGMAISS");
        EXPECT_TRUE(w->BtnSalvar->isEnabled());
        w->BtnSalvar->click();
        EXPECT_FALSE(w->BtnSalvar->isEnabled());
        fechaCaixa(envio);
        banco.msg.ditas.clear();
        banco.msg.respostas = {true, true}; // "Deseja EMITIR essa NFS-e agora?", the plain-http question
        w->cxButton4->click();
        situacaoNaJanela = w->EdtSituacao->text();
        w->accept();
    });
    QuandoAbrir<TFrmoptionsOS>([&](TFrmoptionsOS* w) {
        w->BtnPrepNFSe->click();
        w->reject();
    });
    QuandoAbrir<TFrmOs>([&](TFrmOs* w) {
        ordem = w->Logica().Codigo();
        w->BtnImprimir->click();
        w->reject();
    });
    banco.dm->ClienteAtual.iCodCli = FixturaNFe::kClienteOrdem;
    banco.dm->ClienteAtual.iCodCtr = 77;
    lanca("BtnOS", botoes);

    ASSERT_GT(ordem, 0);
    EXPECT_TRUE(configurou);
    EXPECT_EQ(situacaoNaJanela, "EMITIDO") << Textos(banco.msg).join('|').toStdString();
    const QVariantMap cfg = banco.Linha(QStringLiteral("SELECT * FROM TAB_CFG_NFSE_FGMAISS"));
    EXPECT_EQ(cfg.value("CM_COD_ITEM_SV").toString(), "14.01");
    EXPECT_EQ(cfg.value("CM_CNPJ_PREFEITURA").toString(), "76000000000100");
    EXPECT_NE(cfg.value("CM_SENHA").toString(), "s3nh@"); // kept encrypted
    EXPECT_EQ(cfg.value("CM_NUM_CTR").toString().trimmed(), "2");
    const QVariantMap rps = banco.Linha(QStringLiteral("SELECT * FROM TAB_RPS_FGMAISS WHERE CM_COD_OS = ?"), {ordem});
    EXPECT_EQ(rps.value("CM_STA_TUS").toString(), "EMITIDO");
    EXPECT_EQ(rps.value("CM_NUM_RPS").toInt(), 2);
    ASSERT_EQ(Pedidos("wsnfeenvia.php").size(), 1);
    const QByteArray corpo = Pedidos("wsnfeenvia.php").first().corpo;
    EXPECT_TRUE(corpo.contains("<pass xsi:type=\"xsd:string\">s3nh@</pass>"));
    EXPECT_TRUE(corpo.contains("<item1 xsi:type=\"xsd:string\">14.01</item1>"));
    EXPECT_EQ(envio.value(0), QString::fromUtf8("Situação: ENVIO OK"));

    // The launcher's "NFS-e": the FGMAISS list, the issued RPS cancelled with a reason.
    QString situacaoNaLista, producao;
    QStringList consulta;
    qsizetype consultasNaLista = -1;
    QuandoAbrir<TFrmCtrNFSeFGMAISS>([&](TFrmCtrNFSeFGMAISS* w) {
        EXPECT_EQ(w->windowTitle(), "CONTROLE DE NFS-E");
        ASSERT_EQ(w->wwDBGrid1->rowCount(), 1);
        producao = w->wwDBGrid1->Marcada(0, 5) ? "S" : "N";
        w->Lista.PedeMotivo = [](const QString&, const QString&, QString& m) {
            m = QStringLiteral("Servico nao concluido");
            return true;
        };
        // "Consultar situação" > "Consultar RPS" asks the provider.
        fechaCaixa(consulta);
        banco.msg.ditas.clear();
        banco.msg.respostas = {true, false}; // the plain-http question, then no print
        for (QAction* a : w->PopConsulta->actions())
            if (a->text() == QStringLiteral("Consultar RPS"))
                a->trigger();
        consultasNaLista = Pedidos("wsnfeconsulta.php").size();
        fechaCaixa(cancelamento);
        banco.msg.ditas.clear();
        banco.msg.respostas = {true, true}; // "Deseja cancelar essa NFS-e?", the plain-http question
        w->BtnCancelar->click();
        situacaoNaLista = w->wwDBGrid1->Texto(0, 6);
        w->accept();
    });
    lanca("BtnCtrNFSESP", botoes);
    EXPECT_EQ(producao, "S");
    EXPECT_EQ(situacaoNaLista, "CANCELADO") << Textos(banco.msg).join('|').toStdString();
    EXPECT_EQ(cancelamento.value(0), QString::fromUtf8("Situação: CANCELAMENTO OK"));
    ASSERT_EQ(Pedidos("wsnfecancela.php").size(), 1);
    EXPECT_TRUE(Pedidos("wsnfecancela.php").first().corpo.contains("<ctr xsi:type=\"xsd:string\">2</ctr>"));
    EXPECT_EQ(consultasNaLista, 1);
    EXPECT_FALSE(consulta.isEmpty());

    // Made again from the order: the question on the cancelled note answered Yes, a new RPS (the
    // next number) saved and issued.
    QStringList perguntas;
    situacaoNaJanela.clear();
    QuandoAbrir<TFrmPrepNFseFGMAISS>([&](TFrmPrepNFseFGMAISS* w) {
        perguntas = Textos(banco.msg);
        w->BtnSalvar->click();
        fechaCaixa(envio);
        banco.msg.ditas.clear();
        banco.msg.respostas = {true, true}; // "Deseja EMITIR essa NFS-e agora?", the plain-http question
        w->cxButton4->click();
        situacaoNaJanela = w->EdtSituacao->text();
        w->accept();
    });
    CaminhoNFSe::PreparaDaOrdem(banco.msg, {true}); // "Essa NFS-e foi cancelada. Deseja criar uma nova NFS-e ..."
    lanca("BtnOS", botoes);
    EXPECT_TRUE(perguntas.value(0).startsWith(QString::fromUtf8("Essa NFS-e foi cancelada."))) << perguntas.join('|').toStdString();
    EXPECT_EQ(situacaoNaJanela, "EMITIDO") << Textos(banco.msg).join('|').toStdString();
    ASSERT_EQ(Pedidos("wsnfeenvia.php").size(), 2);
    const QVariantMap nova = banco.Linha(QStringLiteral("SELECT * FROM TAB_RPS_FGMAISS WHERE CM_COD_OS = ?"), {ordem});
    EXPECT_NE(nova.value("CM_COD_RPS_FGMAISS"), rps.value("CM_COD_RPS_FGMAISS"));
    EXPECT_EQ(nova.value("CM_STA_TUS").toString(), "EMITIDO");
    EXPECT_EQ(nova.value("CM_NUM_RPS").toInt(), 3);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_RPS_FGMAISS WHERE CM_STA_TUS = 'CANCELADO'")).toInt(), 1);
}

// The settings window: made with its defaults on first opening, a change closed away discarded,
// a second opening keeping the one row, a password never shown back and kept unless retyped.
TEST_F(FgMaissCaminho, ConfiguracoesDefaultsEDescarte)
{
    {
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<TFrmConfigFGMAISS>(janela, QStringLiteral("TFrmConfigFGMAISS"), *banco.dm);
        ASSERT_NE(w, nullptr);
        const QVariantMap c = banco.Linha(QStringLiteral("SELECT * FROM TAB_CFG_NFSE_FGMAISS"));
        EXPECT_EQ(c.value("CM_COD_CFG_FGMAISS").toInt(), 1);
        EXPECT_EQ(c.value("CM_NUM_CTR").toString(), "00000001");
        EXPECT_EQ(c.value("CM_ISS_RET").toString(), "N");
        EXPECT_EQ(c.value("CM_HOMOLOGACAO").toString(), "N");
        EXPECT_DOUBLE_EQ(c.value("CM_ALQ_PIS").toDouble(), 0.0);
        DigitaEm(w->EdtSenha, QStringLiteral("abc123"));
        w->BtnSalvar->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
    const QString guardada = banco.Valor(QStringLiteral("SELECT CM_SENHA FROM TAB_CFG_NFSE_FGMAISS")).toString();
    EXPECT_FALSE(guardada.isEmpty());
    EXPECT_NE(guardada, "abc123");
    {
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<TFrmConfigFGMAISS>(janela, QStringLiteral("TFrmConfigFGMAISS"), *banco.dm);
        ASSERT_NE(w, nullptr);
        EXPECT_NE(w->EdtSenha->text(), "abc123");
        DigitaEm(w->EdtPis, QStringLiteral("9,99"));
        w->close();
    }
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CFG_NFSE_FGMAISS")).toInt(), 1);
    EXPECT_DOUBLE_EQ(banco.Valor(QStringLiteral("SELECT CM_ALQ_PIS FROM TAB_CFG_NFSE_FGMAISS")).toDouble(), 0.0);
    {
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<TFrmConfigFGMAISS>(janela, QStringLiteral("TFrmConfigFGMAISS"), *banco.dm);
        ASSERT_NE(w, nullptr);
        DigitaEm(w->EdtCofins, QStringLiteral("3,00"));
        w->BtnSalvar->click();
    }
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CM_SENHA FROM TAB_CFG_NFSE_FGMAISS")).toString(), guardada);
    EXPECT_DOUBLE_EQ(banco.Valor(QStringLiteral("SELECT CM_ALQ_COFINS FROM TAB_CFG_NFSE_FGMAISS")).toDouble(), 3.0);
}

// The rates are checked as every family's settings check them: outside 0 to 100 % (the ISS 0 to
// 5 %) the save is refused naming the field, even when the column's two decimals would have
// rounded the value into range, and the row keeps what it had.
TEST_F(FgMaissCaminho, ConfiguracoesRecusamAliquotaForaDaFaixa)
{
    const struct {
        const char* caixa;
        const char* texto;
        const char* aviso;
    } casos[] = {
        {"EdtPis", "100,001", "Alíquota do PIS: 100,001 % não é um percentual válido; informe de 0 a 100 %."},
        {"EdtCofins", "-1", "Alíquota do COFINS: -1 % não é um percentual válido; informe de 0 a 100 %."},
        {"EdtIss", "150", "Alíquota do ISS: 150 % não é uma alíquota de ISS que a lei permite; informe de 0 a 5 % (Lei Complementar 116/2003)."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<TFrmConfigFGMAISS>(janela, QStringLiteral("TFrmConfigFGMAISS"), *banco.dm);
        ASSERT_NE(w, nullptr);
        const QVariantMap antes = banco.Linha(QStringLiteral("SELECT * FROM TAB_CFG_NFSE_FGMAISS"));
        auto* caixa = AchaControle<QLineEdit>(w, c.caixa);
        DigitaEm(caixa, QString::fromUtf8(c.texto));
        QFocusEvent saiu(QEvent::FocusOut);
        QApplication::sendEvent(caixa, &saiu);
        banco.msg.ditas.clear();
        w->BtnSalvar->click();
        EXPECT_EQ(Textos(banco.msg), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(banco.Linha(QStringLiteral("SELECT * FROM TAB_CFG_NFSE_FGMAISS")), antes);
        w->close();
    }
}
