// "Transmitir" of a real draft to the simulated SAT library: the CF-e issued and stored "EM"
// with its file, a failure that leaves the draft as it was, a reply lost after the device issued
// that the next "Transmitir" recovers by its session (one draft, one CF-e), the 80-mm extract
// written to a roll printer file, and "Excluir CF-e".
#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/CtrSAT.h"
#include "fiscal/sat/ExtratoSAT.h"
#include "fiscal/sat/GeraSAT.h"
#include "fiscal/sat/PrepDocSAT.h"
#include "fiscal/sat/TransmissaoSAT.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "devices/CaixasSAT.h"
#include "support/Ambiente.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"
#include "support/SimuladorSat.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TransmissaoSAT : public ::testing::Test {
protected:
    TTesteBanco b;
    TSimuladorSat sim;
    TCaixasSATRoteiro caixas;
    TLigaCaixasSAT liga{caixas};
    QTemporaryDir pasta;
    int iCodSAT = 0;

    void SetUp() override
    {
        FixturaFaturaNFCe::Base(*b.dm, FixturaNFe::kRegimeNormal);
        Instalacao::GravaConfig(QStringLiteral("SAT/CNPJSoftwareHouse"), QStringLiteral("16716114000172"));
        TCfgSAT c = TConfigSAT::Le(*b.dm);
        c.sRegTri = QStringLiteral("3");
        c.sCodAtiv = TSimuladorSat::CodigoAtivacao();
        c.sCaminhoDLL = TSimuladorSat::Biblioteca();
        c.sModImp = QStringLiteral("BOB80");
        c.sCaminhoBobina = pasta.filePath(QStringLiteral("bobina.prn"));
        ASSERT_TRUE(TConfigSAT(*b.dm).Salva(c, {}));
        FixturaNFe::Ordem(*b.dm, 7);
        FixturaNFe::PecaOrdem(*b.dm, 71, 7, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 2, 10.5, 21);
        FixturaNFe::FechaOrdem(*b.dm, 7, 0);
        FixturaFaturaNFCe::Fatura(*b.dm, 70, FixturaNFe::kClienteOrdem, 0);
        FixturaFaturaNFCe::ItemFatura(*b.dm, 70, 70, true, 7);
        FixturaFaturaNFCe::Pagamento(*b.dm, 701, 70, QStringLiteral("DIN"), 21);
        b.msg.respostas = {false};
        iCodSAT = GeraSAT::Gera(*b.dm, QStringLiteral("OS:7;"), true, true, FixturaNFe::kClienteOrdem, 70, {}, {});
        ASSERT_GT(iCodSAT, 0);
        b.msg.ditas.clear();
    }
    QVariantMap linha()
    {
        return b.Linha(QStringLiteral("SELECT * FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    }
    QString status() { return linha().value(QStringLiteral("CM_STA_TUS")).toString().trimmed(); }
};

} // namespace

TEST_F(TransmissaoSAT, EmitidoEGuardado)
{
    TTransmissaoSAT t(*b.dm);
    ASSERT_TRUE(t.Transmitir(iCodSAT)) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    const QVariantMap l = linha();
    EXPECT_EQ(status(), QLatin1String("EM"));
    const QString chave = l.value(QStringLiteral("CM_CHA_VE")).toString();
    EXPECT_EQ(chave, sim.Estado(QStringLiteral("ultimaChave")));
    EXPECT_EQ(l.value(QStringLiteral("CM_NUM_CFE")).toString(), QLatin1String("000001"));
    EXPECT_EQ(l.value(QStringLiteral("CM_SERIE_CFE")).toString(), QLatin1String("900004019"));
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("CM_TOT_CFE")).toDouble(), 21.0);
    EXPECT_TRUE(l.value(QStringLiteral("CM_NUM_SESSAO")).isNull());
    EXPECT_TRUE(l.value(QStringLiteral("CM_XML_ENVIO")).toString().startsWith(QLatin1String("<CFe><infCFe versaoDadosEnt=\"0.06\">")));
    QFile f(t.ArquivoAutorizado(chave));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), l.value(QStringLiteral("CM_XML_SAT")).toString());
    EXPECT_TRUE(QFile::exists(b.inst.Caminho(QStringLiteral("XMLSAT.xml"))));
    // Sent once only.
    EXPECT_FALSE(t.Transmitir(iCodSAT));
    EXPECT_EQ(b.msg.Textos().last(), s("Esse SAT CF-e já foi transmitido."));
    EXPECT_EQ(sim.Chamadas(QStringLiteral("EnviarDadosVenda")), 1);
}

TEST_F(TransmissaoSAT, FalhaDoSATDeixaORascunho)
{
    sim.Cenario({QStringLiteral("EnviarDadosVenda=erro")});
    EXPECT_FALSE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    EXPECT_EQ(status(), QLatin1String("PR"));
    EXPECT_TRUE(linha().value(QStringLiteral("CM_NUM_SESSAO")).isNull());
    ASSERT_EQ(caixas.retornos.size(), 1);
    EXPECT_EQ(caixas.retornos[0].titulo, s("EMISSAO DE CF-e"));
    // Sent again, it goes.
    EXPECT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    EXPECT_EQ(status(), QLatin1String("EM"));
}

TEST_F(TransmissaoSAT, RespostaPerdidaUmRascunhoUmCFe)
{
    sim.Cenario({QStringLiteral("EnviarDadosVenda=perdida")});
    EXPECT_FALSE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    EXPECT_EQ(status(), QLatin1String("PR"));
    const QVariant sessao = linha().value(QStringLiteral("CM_NUM_SESSAO"));
    ASSERT_FALSE(sessao.isNull());
    EXPECT_EQ(sim.Estado(QStringLiteral("ultimoNumero")), QLatin1String("1"));
    // The next "Transmitir" asks the session and stores the CF-e the device issued.
    EXPECT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT)) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(status(), QLatin1String("EM"));
    EXPECT_EQ(sim.Chamadas(QStringLiteral("EnviarDadosVenda")), 1);
    EXPECT_EQ(sim.Chamadas(QStringLiteral("ConsultarNumeroSessao")), 1);
    EXPECT_EQ(sim.Estado(QStringLiteral("ultimoNumero")), QLatin1String("1"));
    EXPECT_EQ(linha().value(QStringLiteral("CM_CHA_VE")).toString(), sim.Estado(QStringLiteral("ultimaChave")));
}

TEST_F(TransmissaoSAT, ExtratoNaBobina)
{
    ASSERT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    ASSERT_TRUE(ExtratoSAT::ImpCFE(*b.dm, iCodSAT, QStringLiteral("BOB80")));
    QFile f(pasta.filePath(QStringLiteral("bobina.prn")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = Codificacao::DeWindows1252(f.readAll());
    const QString chave = linha().value(QStringLiteral("CM_CHA_VE")).toString().mid(3);
    EXPECT_TRUE(texto.contains(QLatin1String("Extrato 000001")));
    EXPECT_TRUE(texto.contains(QLatin1String("CUPOM FISCAL ELETRONICO - SAT")));
    EXPECT_TRUE(texto.contains(QLatin1String("1 PF-1 ")));
    EXPECT_TRUE(texto.contains(QLatin1String("TOTAL R$") + QString(48 - 8 - 5, QLatin1Char(' ')) + QLatin1String("21,00")));
    EXPECT_TRUE(texto.contains(QLatin1String("Dinheiro") + QString(48 - 8 - 5, QLatin1Char(' ')) + QLatin1String("21,00")));
    EXPECT_TRUE(texto.contains(QLatin1String("SAT No 900004019")));
    EXPECT_TRUE(texto.contains(ExtratoSAT::FormatChave(chave).left(44)));
    // The QR text as the consumer's phone reads it.
    const QString qr = ExtratoSAT::GeraQRCode(linha().value(QStringLiteral("CM_XML_SAT")).toString(), chave, QString());
    EXPECT_EQ(qr.split(QLatin1Char('|')).size(), 5);
    EXPECT_TRUE(qr.startsWith(chave + QLatin1Char('|')));
    EXPECT_TRUE(qr.contains(QLatin1String("|21.00||")));
    EXPECT_TRUE(texto.contains(qr));
    // Other models are not this build's.
    EXPECT_FALSE(ExtratoSAT::ImpCFE(*b.dm, iCodSAT, QStringLiteral("OUTRO")));
}

TEST_F(TransmissaoSAT, ExcluirCFe)
{
    // An issued CF-e stays.
    TPrepDocSAT prep(*b.dm, iCodSAT);
    // The fixture's product has no CFOP: sent all the same, not printed.
    b.msg.respostas = {true, false};
    ASSERT_TRUE(prep.Transmitir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    b.msg.respostas = {true};
    EXPECT_FALSE(prep.Excluir());
    EXPECT_EQ(status(), QLatin1String("EM"));
    // A cancelled one goes with both its XMLs kept.
    b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET CM_STA_TUS = 'CN', CM_XML_CANCELA = '<CFeCanc/>' WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    const QString chave = linha().value(QStringLiteral("CM_CHA_VE")).toString().trimmed();
    b.msg.respostas = {true};
    ASSERT_TRUE(prep.Excluir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(b.inst.Caminho(QStringLiteral("XML/EXCLUIDAS/") + chave + QStringLiteral(".xml"))));
    EXPECT_TRUE(QFile::exists(b.inst.Caminho(QStringLiteral("XML/EXCLUIDAS/") + chave + QStringLiteral("-canc.xml"))));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ITEM_SAT WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}).toInt(), 0);
    EXPECT_TRUE(linha().isEmpty());
}

TEST_F(TransmissaoSAT, ExcluirRecusaQuandoACopiaFalha)
{
    b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET CM_STA_TUS = 'CN', CM_XML_SAT = '<CFe/>' WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    // A file where the folder should be: the copy cannot be made.
    b.inst.Escreve(QStringLiteral("XML/EXCLUIDAS"), "x");
    b.msg.respostas = {true};
    EXPECT_FALSE(TPrepDocSAT(*b.dm, iCodSAT).Excluir());
    EXPECT_TRUE(b.msg.Textos().last().contains(s("não foi excluído")));
    EXPECT_FALSE(linha().isEmpty());
}

TEST_F(TransmissaoSAT, CancelarUltimoCFe)
{
    TCtrSAT ctr(*b.dm);
    // No issued CF-e: nothing goes to the device.
    EXPECT_FALSE(ctr.CancelarUltimo());
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhum SAT CF-e emitido para cancelar."));
    EXPECT_EQ(sim.Chamadas(QStringLiteral("CancelarUltimaVenda")), 0);
    ASSERT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    const QString numero = linha().value(QStringLiteral("CM_NUM_CFE")).toString();
    // Asked first, naming it; No sends nothing.
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(ctr.CancelarUltimo());
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("Deseja cancelar o último SAT CF-e emitido: Nº %1, valor R$ 21,00, destinatário não identificado?").arg(numero)});
    EXPECT_EQ(sim.Chamadas(QStringLiteral("CancelarUltimaVenda")), 0);
    EXPECT_EQ(status(), QLatin1String("EM"));
    // Yes: cancelled at the device, its CF-e kept in a file and in the row.
    b.msg.respostas = {true};
    ASSERT_TRUE(ctr.CancelarUltimo()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(status(), QLatin1String("CN"));
    const QString canc = linha().value(QStringLiteral("CM_XML_CANCELA")).toString();
    EXPECT_TRUE(canc.startsWith(QLatin1String("<CFeCanc>")));
    EXPECT_TRUE(canc.contains(QStringLiteral("chCanc=\"") + linha().value(QStringLiteral("CM_CHA_VE")).toString().trimmed()));
    const QString chave = linha().value(QStringLiteral("CM_CHA_VE")).toString().trimmed();
    EXPECT_TRUE(QFile::exists(TTransmissaoSAT(*b.dm).ArquivoAutorizado(chave + QStringLiteral("-canc"))));
    EXPECT_EQ(b.msg.Textos().last(), s("O ultímo SAT CF-e foi cancelado com sucesso."));
    EXPECT_EQ(TCtrSAT::Situacao(QStringLiteral("CN")), s("CANCELADO"));
    EXPECT_EQ(ctr.Lista(QDate::currentDate().addDays(-1), QDate::currentDate(), QStringLiteral("CN"), {}).size(), 1);
}

TEST_F(TransmissaoSAT, PedidoDeCancelamento)
{
    QVariantMap cfe{{QStringLiteral("CM_CHA_VE"), QStringLiteral("CFe351705")},
                    {QStringLiteral("CM_INFO_DEST"), QStringLiteral("S")},
                    {QStringLiteral("CM_CPF_CNPJ"), QStringLiteral("123.456.789-09")}};
    EXPECT_EQ(TCtrSAT(*b.dm).GerarXMLCancelamento(cfe),
              s("<CFeCanc><infCFe chCanc=\"CFe351705\"><ide><CNPJ>16716114000172</CNPJ><signAC></signAC><numeroCaixa>001"
                "</numeroCaixa></ide><emit></emit><dest><CPF>12345678909</CPF></dest><total></total><infAdic></infAdic>"
                "</infCFe></CFeCanc>"));
}
