// An order's services issued as an NFS-e in a Ginfes city (Fortaleza) against the loopback
// provider, which demands the company's test certificate: "PREPARAR NFS-e" makes the RPS,
// "Emitir" numbers it, sends it, counts down and consults the batch until the note is "EM" with
// the order's CM_NUM_NF filled; what is refused before any number is taken; two stations at once.
#include "FixturaNFSeZv.h"

#include "core/Instalacao.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/FrmCtrNFSeZv.h"
#include "fiscal/nfse/FrmPrepNFSeZv.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/ModuloNFSe.h"
#include "fiscal/nfse/NumeracaoLoteNFSe.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "support/Pdf.h"
#include "support/RelogioDoProcesso.h"
#include "support/RespostasGinfes.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

using namespace RespostasGinfes;
using PrepNFSeZvGinfes = TFixturaNFSeZv;

// The whole road through the window, offscreen: the RPS made from the order, "Emitir", the
// countdown, the batch consult, "EM" and the order's note number.
TEST_F(PrepNFSeZvGinfes, EmitirPelaJanelaAteEmitida)
{
    // An RPS of the last days of the PIS and COFINS, whose withholdings the settings still give.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    TFrmPrepNFSeZv janela(*banco.dm, nullptr, &janelas);
    ASSERT_TRUE(janela.AbreOrdem(kOrdem));
    janela.show();
    QVariantMap rps = Rps(kOrdem);
    EXPECT_EQ(rps.value("CM_SITU_RPS").toString(), "PR");
    EXPECT_EQ(janela.EdtSituacao->text(), "PREPARADO");
    EXPECT_DOUBLE_EQ(rps.value("CM_VAL_SV").toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(rps.value("CM_VAL_DES_INCOND").toDouble(), 10.0); // the line discount of "BAL"
    EXPECT_DOUBLE_EQ(rps.value("CM_VAL_ISS").toDouble(), 9.5);          // 5 % of the base, the discount off
    EXPECT_DOUBLE_EQ(rps.value("CM_VAL_PIS").toDouble(), 1.24);         // 0,65 % of what is paid, 190,00
    EXPECT_TRUE(rps.value("CM_DISCR_SV").toString().startsWith(QString::fromUtf8("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: 10.")));
    EXPECT_TRUE(rps.value("CM_NUM_RPS").toString().isEmpty());
    EXPECT_FALSE(janela.BtnSalvar->isEnabled());

    QList<int> impressas;
    janela.Prep().ImprimeNFSe = [&](int iCodRps) { impressas << iCodRps; };
    banco.msg.respostas = {true}; // "Deseja EMITIR essa NFS-e agora?"
    janela.cxButton4->click();
    // Issued without a link of its own: the print is offered at once.
    EXPECT_EQ(impressas, QList<int>{janela.Prep().CodRps()});

    rps = Rps(kOrdem);
    EXPECT_EQ(rps.value("CM_SITU_RPS").toString(), "EM") << Textos(banco.msg).join('\n').toStdString();
    EXPECT_EQ(rps.value("CM_NUM_RPS").toString(), "1");
    const QDate hoje = banco.dm->DataServidor();
    EXPECT_EQ(rps.value("CM_NUM_LOTE").toString(), QString::number(NumeracaoLoteNFSe::PrimeiroDoDia(hoje)));
    EXPECT_EQ(rps.value("CM_NUM_PROT").toString(), "2026000123");
    EXPECT_EQ(rps.value("CM_NUM_NFSE").toString(), "89");
    EXPECT_TRUE(rps.value("CM_XML").toByteArray().contains("Oficina &amp; Filhos"));
    // Kept as the provider sent it: UTF-8, its escapes as they were.
    EXPECT_TRUE(rps.value("CM_XML").toByteArray().contains(QString::fromUtf8("Troca de óleo").toUtf8()));
    EXPECT_FALSE(rps.value("CM_DESC_IMP").toString().isEmpty());
    EXPECT_TRUE(rps.value("CM_ENV_EST").isNull());
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdem}).toString(), "89");
    EXPECT_EQ(NumRpsAtu(), 1);
    EXPECT_EQ(janela.EdtSituacao->text(), "EMITIDO");

    // The boxes: sending, waiting, the 26 seconds from 25 down to 0, the consult's title and rows.
    EXPECT_EQ(janelas.progresso.first(), "ENVIANDO LOTE RPS");
    const int aguardando = janelas.progresso.indexOf("AGUARDANDO PROCESSAMENTO");
    ASSERT_GE(aguardando, 0);
    EXPECT_EQ(janelas.progresso.mid(aguardando + 1, 26).first(), "PROCESSANDO (25)");
    EXPECT_EQ(janelas.progresso.mid(aguardando + 1, 26).last(), "PROCESSANDO (0)");
    EXPECT_EQ(janelas.esperas, 26);
    ASSERT_EQ(janelas.retornos.size(), 1);
    EXPECT_EQ(janelas.retornos[0].sTitulo, "CONSULTA DE LOTE: NFS-e");
    EXPECT_TRUE(janelas.retornos[0].paineis.contains(QString::fromUtf8("Número da NFS-e: 89")));
    EXPECT_TRUE(janelas.retornos[0].paineis.contains(QString::fromUtf8("Situação: EMITIDA")));

    // What went to the city: RPS 1 of series A1 for the taker, the batch number of the day.
    const QByteArray envio = DadosDoEnvio();
    EXPECT_TRUE(envio.contains("<ns4:Numero>1</ns4:Numero>") || envio.contains(":Numero>1</")) << envio.toStdString();
    EXPECT_TRUE(envio.contains("45678901000175"));
    EXPECT_TRUE(envio.contains("14.01"));
    EXPECT_TRUE(envio.contains(QByteArray::number(NumeracaoLoteNFSe::PrimeiroDoDia(hoje))));
    EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), 1);

    // The issued note as a PDF: its number and the taker.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("NFSE_%1.pdf").arg(janela.Prep().CodRps()));
    ASSERT_TRUE(janela.Prep().SalvaPDF(pdf)) << Textos(banco.msg).join('\n').toStdString();
    EXPECT_EQ(banco.msg.ditas.last().texto, "Arquivo gerado com sucesso!");
    const QString texto = Pdf::Texto(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("89"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Troca de óleo"))) << texto.toStdString();

    // Issued: "Emitir" is disabled, and the engine's sends nothing more but offers the print.
    EXPECT_FALSE(janela.cxButton4->isEnabled());
    janela.Prep().Emitir();
    EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), 1);
    EXPECT_EQ(NumRpsAtu(), 1);
    EXPECT_EQ(impressas.size(), 2);
}

// What stops "Emitir" before any number is taken: each with its Portuguese message, the settings'
// counter and the RPS untouched, nothing sent.
TEST_F(PrepNFSeZvGinfes, RecusasAntesDeNumerar)
{
    struct TCaso {
        const char* nome;
        const char* sql;
        QList<bool> respostas;
        const char* mensagem;
        const char* cidade = nullptr; // the company's city, when another one's layout decides
    } casos[] = {
        {"sem certificado", "UPDATE TAB_CFG_NFSE_ZV SET CM_NUM_SERIE = NULL", {}, "certificado digital não foi selecionado"},
        {"tomador sem documento", "UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = NULL", {true}, "- CNPJ/CPF"},
        {"tomador com documento errado", "UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-76'", {true},
         "Tomador: CPF/CNPJ inválido (45678901000176)."},
        {"CNPJ da empresa errado", "UPDATE TAB_CAD_AUT SET CM_CNPJ = '11.222.333/0001-82'", {false},
         "O CNPJ informado está incorreto. Deseja corrigir agora?"},
        // A valid alphanumeric CNPJ where the city's layout takes digits only (Infisc's CNPJ, Equiplano's
        // issuer): refused, saying why.
        {"tomador com CNPJ alfanumérico", "UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '12ABC34501DE35'", {true},
         "O CNPJ 12.ABC.345/01DE-35 do tomador tem letras (CNPJ alfanumérico), e o leiaute de NFS-e do município aceita só "
         "números no CNPJ: a NFS-e não pode ser emitida com ele.", "4305108"},
        {"empresa com CNPJ alfanumérico", "UPDATE TAB_CAD_AUT SET CM_CNPJ = '12.ABC.345/01DE-35'", {true},
         "O CNPJ 12.ABC.345/01DE-35 do emitente tem letras (CNPJ alfanumérico)", "4127700"},
        {"ordem sem serviços", "UPDATE TAB_RPS_ZV SET CM_VAL_SV = 0, CM_DISCR_SV = ''", {true}, "não tem serviços"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TUnitOfWork desfaz(banco.dm->DBAUTO()); // each case on the same rows
        TPrepNFSeZv prep(*banco.dm, janelas);
        ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
        ASSERT_GT(prep.Abre(), 0);
        banco.Sql(QString::fromUtf8(c.sql));
        if (c.cidade)
            banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?"), {QString::fromLatin1(c.cidade)});
        prep.CarregaModuloNFSE();
        prep.Carrega(prep.CodRps());
        banco.msg.ditas.clear();
        banco.msg.respostas = c.respostas;
        prep.Emitir();
        EXPECT_TRUE(Textos(banco.msg).join('\n').contains(QString::fromUtf8(c.mensagem)))
            << Textos(banco.msg).join('\n').toStdString();
        EXPECT_EQ(NumRpsAtu(), 0);
        EXPECT_TRUE(Rps(kOrdem).value("CM_NUM_RPS").toString().isEmpty());
        EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "PR");
        EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), 0);
    }
}

// A taker with an alphanumeric CNPJ in a city whose layout takes it (Ginfes' CNPJ type is fourteen
// characters): the note is issued, the batch carrying the CNPJ with its letters.
TEST_F(PrepNFSeZvGinfes, TomadorComCnpjAlfanumericoOndeOLeiauteAceita)
{
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '12.ABC.345/01DE-35'"));
    TPrepNFSeZv prep(*banco.dm, janelas);
    prep.ImprimeNFSe = [](int) {};
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    ASSERT_GT(prep.Abre(), 0);
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM") << Textos(banco.msg).join('\n').toStdString();
    const QByteArray envio = DadosDoEnvio();
    EXPECT_TRUE(envio.contains(":Cnpj>12ABC34501DE35</")) << envio.toStdString();
}

// Two stations pressing "Emitir" at once: for two orders, two RPS and batch numbers; for one
// order, one RPS sent once.
TEST_F(PrepNFSeZvGinfes, DuasEstacoesAoMesmoTempo)
{
    struct TCaso {
        const char* nome;
        int ordens[2];
    } casos[] = {{"duas ordens", {kOrdem, kOrdem2}}, {"uma ordem", {kOrdem, kOrdem}}};
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_ZV"));
        banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_NUM_RPS_ATU = 0"));
        const int antes = Pedidos("RecepcionarLoteRpsV3");
        std::mutex guarda;
        QStringList ditas;
        const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
            dm.sNomePC = QStringLiteral("ESTACAO%1").arg(estacao);
            TJanelasTeste j;
            TMensagensRoteiro m;
            m.respostas = {true};
            TPrepNFSeZv prep(dm, j, &m);
            prep.ImprimeNFSe = [](int) {}; // no preview on a station's thread
            if (!prep.PreparaOrdem(c.ordens[estacao]) || prep.Abre() <= 0)
                throw std::runtime_error("no RPS");
            prep.CarregaModuloNFSE();
            prep.Emitir();
            const std::lock_guard<std::mutex> g(guarda);
            ditas << Textos(m);
        });
        for (const std::string& e : erros)
            EXPECT_EQ(e, "");
        const bool duas = c.ordens[0] != c.ordens[1];
        EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3") - antes, duas ? 2 : 1) << ditas.join('\n').toStdString();
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_RPS_ZV")).toInt(), duas ? 2 : 1);
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(DISTINCT CM_NUM_RPS) FROM TAB_RPS_ZV")).toInt(), duas ? 2 : 1);
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(DISTINCT CM_NUM_LOTE) FROM TAB_RPS_ZV")).toInt(), duas ? 2 : 1);
        EXPECT_EQ(NumRpsAtu(), duas ? 2 : 1);
    }
}

// A hold on the RPS that this station left (its release cut by a lost connection) does not stop
// its next "Emitir"; another station's hold of a moment ago still does.
TEST_F(PrepNFSeZvGinfes, SoAEstacaoQueSeguraOEnvioOTomaDeNovo)
{
    banco.dm->sNomePC = QStringLiteral("ESTACAO1");
    TPrepNFSeZv prep(*banco.dm, janelas, &banco.msg);
    prep.ImprimeNFSe = [](int) {};
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem) && prep.Abre() > 0);
    prep.CarregaModuloNFSE();
    const int antes = Pedidos("RecepcionarLoteRpsV3");
    for (const char* outra : {"ESTACAO2", "ESTACAO1"}) {
        SCOPED_TRACE(outra);
        banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_ENV_EST = ?, CM_ENV_INI = CURRENT_TIMESTAMP"), {QString::fromLatin1(outra)});
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        prep.Emitir();
        const bool propria = QLatin1String(outra) == QLatin1String("ESTACAO1");
        EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), propria ? "EM" : "PR") << Textos(banco.msg).join('\n').toStdString();
        EXPECT_EQ(Textos(banco.msg).join('\n').contains(QString::fromUtf8("sendo emitida em outra estação")), !propria);
        EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3") - antes, propria ? 1 : 0);
    }
    EXPECT_TRUE(Rps(kOrdem).value("CM_ENV_EST").isNull());
}

// The provider's address from the installation's settings, without a copy of the provider file:
// "NFSe/<provider>/HostHomologacao" or "HostProducao" by the environment of the settings row, the
// file's paths kept; the other environment's key points nowhere, so using it would fail.
TEST_F(PrepNFSeZvGinfes, EnderecoDoProvedorPelasConfiguracoes)
{
    ASSERT_TRUE(QFile::remove(Instalacao::Arquivo(QStringLiteral("NFSE/ISSFortaleza.ini"))));
    const QString aqui = QStringLiteral("https://127.0.0.1:%1").arg(servidor.Porta());
    const QString nenhum = QStringLiteral("https://127.0.0.1:1");
    const struct {
        const char* ambiente;
        int ordem;
        const char* nota;
        const char* rps;
        QString homologacao, producao;
    } casos[] = {{"T", kOrdem, "89", "1", aqui, nenhum}, {"P", kOrdem2, "90", "2", nenhum, aqui}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ambiente);
        banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_AMB_ENT = ?"), {QString::fromLatin1(c.ambiente)});
        Instalacao::GravaConfig(QStringLiteral("NFSe/ISSFortaleza/HostHomologacao"), c.homologacao);
        Instalacao::GravaConfig(QStringLiteral("NFSe/ISSFortaleza/HostProducao"), c.producao);
        Fila("ConsultarLoteRpsV3", {Ginfes("ConsultarLoteRpsV3", LoteConsultado(NotaEmitida(c.nota, "A1", c.rps)))});
        const int antes = Pedidos("RecepcionarLoteRpsV3");
        TPrepNFSeZv prep(*banco.dm, janelas);
        prep.ImprimeNFSe = [](int) {};
        ASSERT_TRUE(prep.PreparaOrdem(c.ordem));
        ASSERT_GT(prep.Abre(), 0);
        prep.CarregaModuloNFSE();
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        prep.Emitir();
        EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), antes + 1) << Textos(banco.msg).join('\n').toStdString();
        EXPECT_EQ(Rps(c.ordem).value("CM_SITU_RPS").toString(), "EM") << Textos(banco.msg).join('\n').toStdString();
        EXPECT_EQ(Rps(c.ordem).value("CM_NUM_NFSE").toString(), QString::fromLatin1(c.nota));
    }
}

// A provider that answers with nothing: the user is told so, never an empty error; in the send
// and in the list's consults of the note that send left unanswered.
TEST_F(PrepNFSeZvGinfes, UmaRespostaVaziaDizOQueHouve)
{
    Fila("RecepcionarLoteRpsV3", {{200, QByteArray(), "text/xml"}});
    TPrepNFSeZv prep(*banco.dm, janelas);
    prep.ImprimeNFSe = [](int) {};
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    ASSERT_GT(prep.Abre(), 0);
    prep.CarregaModuloNFSE();
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), 1);
    QStringList ditas = Textos(banco.msg);
    ASSERT_GE(ditas.size(), 2) << ditas.join('\n').toStdString();
    EXPECT_TRUE(ditas.last().contains(QString::fromUtf8("veio vazia"))) << ditas.join('\n').toStdString();

    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'EV', CM_NUM_PROT = '2026000123'"));
    TFrmCtrNFSeZv w(*banco.dm, nullptr, &janelas);
    w.Filtra();
    const struct {
        int tipo;
        const char* operacao;
    } consultas[] = {{2, "ConsultarNfsePorRpsV3"}, {0, "ConsultarLoteRpsV3"}, {1, "ConsultarSituacaoLoteRpsV3"}};
    for (const auto& c : consultas) {
        SCOPED_TRACE(c.operacao);
        Fila(c.operacao, {{200, QByteArray(), "text/xml"}});
        banco.msg.ditas.clear();
        janelas.retornos.clear();
        banco.msg.respostas = {false};
        const int antes = Pedidos(c.operacao);
        w.Consulta(c.tipo);
        EXPECT_GT(Pedidos(c.operacao), antes);
        QStringList dito = Textos(banco.msg);
        for (const TRetornoNFSeZv& r : janelas.retornos)
            dito << r.sTitulo << r.paineis;
        EXPECT_TRUE(dito.join('\n').contains(QString::fromUtf8("vazia"))) << dito.join('\n').toStdString();
        EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EV");
    }
}

// A second attempt after a refusal: the RPS goes with the issue date the row holds and the window
// shows (the first attempt's), unless the user renews it; renewed, with the new one.
TEST_F(PrepNFSeZvGinfes, OSegundoEnvioLevaADataQueAJanelaMostra)
{
    Fila("RecepcionarLoteRpsV3", {Ginfes("RecepcionarLoteRpsV3", EnvioRejeitado())});
    TPrepNFSeZv prep(*banco.dm, janelas);
    prep.ImprimeNFSe = [](int) {};
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    ASSERT_GT(prep.Abre(), 0);
    prep.CarregaModuloNFSE();
    banco.msg.respostas = {true};
    prep.Emitir();
    ASSERT_EQ(Pedidos("RecepcionarLoteRpsV3"), 1);
    ASSERT_FALSE(Rps(kOrdem).value("CM_NUM_RPS").toString().isEmpty());
    const QDate ontem = banco.dm->DataServidor().addDays(-1);
    const QString primeira = ontem.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T08:15:00");
    const struct {
        const char* caso;
        const char* situacao;
        QList<bool> respostas;
        QString data; // the DataEmissao sent starts so
    } casos[] = {
        {"refused, sent again", "PR", {true}, primeira},
        // Sent and unanswered: no consult, retransmit, emit, renew the date or not.
        {"retransmitted, date kept", "EV", {false, true, true, false}, primeira},
        {"retransmitted, date renewed", "EV", {false, true, true, true},
         banco.dm->DataServidor().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T")},
    };
    int envio = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The date the first attempt took, as the window shows it.
        banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_DAT_EMI = ?, CM_HOR_EMI = '08:15:00', CM_SITU_RPS = ?"),
                  {ontem, QString::fromLatin1(c.situacao)});
        prep.Carrega(prep.CodRps());
        banco.msg.ditas.clear();
        banco.msg.respostas = c.respostas;
        prep.Emitir();
        ++envio;
        ASSERT_EQ(Pedidos("RecepcionarLoteRpsV3"), envio + 1) << Textos(banco.msg).join('\n').toStdString();
        const QByteArray dados = DadosDoEnvio(envio);
        const int i = dados.indexOf("DataEmissao>");
        ASSERT_GE(i, 0) << dados.toStdString();
        EXPECT_TRUE(dados.mid(i + 12).startsWith(c.data.toUtf8())) << dados.mid(i, 40).toStdString();
    }
}

// The vehicle line of the description is the order's: an order without a vehicle has none (no
// "VEICULO:  PLACA:" left empty). One table for the line every family opens with.
TEST_F(PrepNFSeZvGinfes, DescricaoSemVeiculoSemALinhaDoVeiculo)
{
    struct TCaso {
        const char* veiculo;
        const char* placa;
        const char* descricao; // how it opens
    };
    const TCaso casos[] = {
        {"GOL 1.6", "ABC1D23", "REFERENTE AOS SERVIÇOS DA OS DE NUMERO: 10.\rVEICULO: GOL 1.6 PLACA:ABC1D23"},
        {"", "", "REFERENTE AOS SERVIÇOS DA OS DE NUMERO: 10."},
        {"", "ABC1D23", "REFERENTE AOS SERVIÇOS DA OS DE NUMERO: 10.\rVEICULO:  PLACA:ABC1D23"},
        {"GOL 1.6", "", "REFERENTE AOS SERVIÇOS DA OS DE NUMERO: 10.\rVEICULO: GOL 1.6 PLACA:"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(std::string(c.veiculo) + "/" + c.placa);
        TUnitOfWork desfaz(banco.dm->DBAUTO()); // each case on the same rows
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_VEC = ?, CM_PLC_VEC = ? WHERE CM_COD_OS = ?"),
                  {QString::fromUtf8(c.veiculo), QString::fromUtf8(c.placa), kOrdem});
        const QString esperada = QString::fromUtf8(c.descricao);
        EXPECT_EQ(OrdemRpsZv::Referencia(OrdemRpsZv::Le(*banco.dm, kOrdem)), esperada);
        TPrepNFSeZv prep(*banco.dm, janelas);
        ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
        ASSERT_GT(prep.Abre(), 0);
        const QString d = Rps(kOrdem).value("CM_DISCR_SV").toString();
        EXPECT_TRUE(d.startsWith(esperada)) << d.toStdString();
        EXPECT_EQ(d.contains(QStringLiteral("VEICULO:")), esperada.contains(QStringLiteral("VEICULO:"))) << d.toStdString();
    }
}
