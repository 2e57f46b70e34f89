// São Paulo from the order: "Preparar NFS-e" through the city's dispatch, the settings window on
// first use with its send test, the preparation window's "Emitir" to "EMT" at the loopback city
// (number and code, the order's note number, the print page), and two stations numbering their
// RPS at once.
#include "fiscal/nfse/CtrNFSeSP.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/FrmConfigNFSESP.h"
#include "fiscal/nfse/FrmCtrNFSESP.h"
#include "fiscal/nfse/FrmPrepNFSE.h"
#include "fiscal/nfse/NFse_SP.h"
#include "fiscal/nfse/PrepNFSeSP.h"
#include "fiscal/nfse/FamiliasNFSe.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"
#include "orders/PrepNFSeOs.h"

#include "context/Janelas.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "support/Ambiente.h"
#include "support/MensagensOutraEstacao.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "principal/FrmBotoes.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"
#include "support/SenhasTeste.h"
#include "support/ContaSmtp.h"
#include "support/RelogioDoProcesso.h"
#include "support/ServidorSmtp.h"
#include "ui/AcoesLancamento.h"

#include <QDir>
#include "FixturaNFSeZv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <mutex>

namespace {

const QByteArray kNs = "http://www.prefeitura.sp.gov.br/nfe";

QByteArray soapSP(const QString& op, const QByteArray& retorno)
{
    QByteArray e = retorno;
    e.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><"
           + op.toUtf8() + "Response xmlns=\"" + kNs + "\"><RetornoXML>" + e + "</RetornoXML></" + op.toUtf8()
           + "Response></soap:Body></soap:Envelope>";
}

const QByteArray kAceito = "<RetornoEnvioLoteRPS><Cabecalho Versao=\"1\"><Sucesso>true</Sucesso><InformacoesLote><NumeroLote>7"
                           "</NumeroLote><DataEnvioLote>2026-12-30T10:00:00</DataEnvioLote><QtdNotasProcessadas>1"
                           "</QtdNotasProcessadas></InformacoesLote></Cabecalho></RetornoEnvioLoteRPS>";

class PrepNFSeSP : public TFixturaNFSeZv {
protected:
    TServidorSoap cidade{{PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem}};
    std::mutex trava;
    int numeroNota = 88;
    QString thumb;

    PrepNFSeSP()
    {
        banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '3550308', CM_CID = 'São Paulo', CM_UF = 'SP'"));
        banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_TIP_END = 'R', CM_LGR_DRO = 'VERGUEIRO', CM_UF_CLI = 'SP', "
                    "CM_MAIL_CLI = 'cliente@mail.com', CM_PES_SOA = 'J'"));
        Instalacao::GravaConfig(s("NFSeSP/Servico"), cidade.Endereco("/ws/lotenfe.asmx"));
        thumb = CertificadosNFe::LinhaPFX(PkiFiscal().clienteEmpresaPfx, PkiFiscal().senha).thumb;
        // The city: the lot and the test accepted; each consult issues the RPS it names.
        cidade.Responde("/ws/lotenfe.asmx", [this](const TServidorSoap::Pedido& p) {
            const QString op = QString::fromUtf8(p.cabecalhos.value("soapaction")).remove(QLatin1Char('"')).section(QLatin1Char('/'), -1);
            if (op == QLatin1String("envioLoteRPS") || op == QLatin1String("testeenvio"))
                return TServidorSoap::Resposta{200, soapSP(op, kAceito), "text/xml; charset=utf-8"};
            std::lock_guard<std::mutex> g(trava);
            const QByteArray n = QByteArray::number(++numeroNota);
            return TServidorSoap::Resposta{200,
                                           soapSP(op, "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NFe><ChaveNFe>"
                                                      "<NumeroNFe>" + n + "</NumeroNFe><CodigoVerificacao>CV" + n.rightJustified(6, '0')
                                                      + "</CodigoVerificacao></ChaveNFe><StatusNFe>N</StatusNFe></NFe></RetornoConsulta>"),
                                           "text/xml; charset=utf-8"};
        });
    }
    void configura() { EmpresaNFSeFamilias::ConfiguracaoSaoPaulo(*banco.dm); }
    // The RPS of the order kOrdem opened in p (made when there is none); its code.
    int abreDaOrdem(TPrepNFSeSP& p)
    {
        p.iCodOs = kOrdem;
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.dTotSv = 200;
        return p.Abre();
    }
    QVariantMap rps(int os) { return banco.Linha(s("SELECT * FROM TAB_CAD_NFSE WHERE CM_COD_OS = ?"), {os}); }
    int pedidos(const QByteArray& acao)
    {
        int n = 0;
        for (const TServidorSoap::Pedido& p : cidade.Pedidos())
            n += p.cabecalhos.value("soapaction").contains(acao) ? 1 : 0;
        return n;
    }
};

} // namespace

// From 2027-01-01 the PIS and COFINS no longer exist: a new RPS withholds neither, and a PIS or
// COFINS rate typed in on "Recalcular" withholds nothing either.
TEST_F(PrepNFSeSP, FromTheExtinctionNoPisNorCofinsIsWithheld)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    configura();
    TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
    ASSERT_GT(abreDaOrdem(p), 0);
    EXPECT_DOUBLE_EQ(rps(kOrdem).value(s("CM_VAL_PIS")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(rps(kOrdem).value(s("CM_VAL_COFINS")).toDouble(), 0.0);
    ASSERT_TRUE(p.Recalcular(s("0,65"), s("3"), s("0"), s("0"), s("0"), s("0"), s("200")));
    EXPECT_DOUBLE_EQ(p.Campo(s("CM_VAL_PIS")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(p.Campo(s("CM_VAL_COFINS")).toDouble(), 0.0);
}

// An RPS that still withholds PIS (made before the extinction) does not go on a day from it: the
// notice asks for Recalcular and it takes no number.
TEST_F(PrepNFSeSP, AnRpsStillWithholdingPisIsNotSentFromTheExtinction)
{
    configura();
    TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
    const int k = abreDaOrdem(p);
    ASSERT_GT(k, 0);
    banco.Sql(s("UPDATE TAB_CAD_NFSE SET CM_VAL_PIS = 1.30, CM_DAT_EMI = ?, CM_NUM_RPS = NULL WHERE CM_COD_RPS_NFSE = ?"), {QDate(2027, 1, 4), k});
    ASSERT_TRUE(p.Carrega(k));
    banco.msg.ditas.clear();
    banco.msg.respostas = {true, false};
    EXPECT_EQ(p.Emitir(), TPrepNFSeSP::TFim::Parou);
    EXPECT_TRUE(rps(kOrdem).value(s("CM_NUM_RPS")).toString().isEmpty());
    QStringList ditas;
    for (const auto& d : banco.msg.ditas)
        ditas << d.texto;
    EXPECT_TRUE(ditas.join(s("|")).contains(s("Recalcular"))) << ditas.join(s(" | ")).toStdString();
}

// The city takes the ISS rate as a fraction (2,5 % is 0.025), the RPS's own: one typed over the
// settings' on the RPS goes as typed.
TEST_F(PrepNFSeSP, TheRpsRateGoesAsTheCitysFraction)
{
    configura();
    TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
    p.AbrePagina = [](const QString&) {};
    const int k = abreDaOrdem(p);
    ASSERT_GT(k, 0);
    banco.Sql(s("UPDATE TAB_CFG_NFSE SET CM_ALQ_SV = 2"));
    banco.Sql(s("UPDATE TAB_CAD_NFSE SET CM_ALQ_SV = 2.5 WHERE CM_COD_RPS_NFSE = ?"), {k});
    ASSERT_TRUE(p.Carrega(k));
    banco.msg.respostas = {true, false};
    p.Emitir();
    QByteArray lote;
    for (const TServidorSoap::Pedido& r : cidade.Pedidos())
        if (r.cabecalhos.value("soapaction").contains("envioLoteRPS"))
            lote = r.corpo;
    ASSERT_FALSE(lote.isEmpty());
    EXPECT_TRUE(lote.contains("&lt;AliquotaServicos&gt;0.025&lt;/AliquotaServicos&gt;")) << lote.toStdString();
    const struct {
        double pct;
        const char* texto;
    } casos[] = {{5, "0.05"}, {2.5, "0.025"}, {2.01, "0.0201"}, {0, "0"}, {-1, "0"}, {100, "1.00"}};
    for (const auto& c : casos)
        EXPECT_EQ(TFrmNFse_SP::AliquotaServicos(c.pct), s(c.texto)) << c.pct;
}

// Refused at Emitir before anything goes to the city: an RPS whose order was cancelled after it
// was prepared, and one numbered on the last days of the PIS and given back, sent after the
// extinction still withholding it (the city dates the RPS by the day it is sent).
TEST_F(PrepNFSeSP, RefusedBeforeTheSend)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    configura();
    const QVariant status = banco.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdem});
    const struct {
        const char* caso;
        const char* sql; // on the RPS (its key the last marker) and its order
        const char* aviso;
    } casos[] = {
        {"ordem cancelada", "UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = (SELECT CM_COD_OS FROM TAB_CAD_NFSE WHERE CM_COD_RPS_NFSE = ?)",
         "deste RPS está CANCELADA"},
        {"numerado em 2026, enviado em 2027", "UPDATE TAB_CAD_NFSE SET CM_VAL_PIS = 1.30, CM_DAT_EMI = '2026-12-30', CM_NUM_RPS = '5' WHERE CM_COD_RPS_NFSE = ?",
         "04/01/2027"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        banco.Sql(s("DELETE FROM TAB_CAD_NFSE"));
        banco.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {status, kOrdem});
        TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
        const int k = abreDaOrdem(p);
        ASSERT_GT(k, 0);
        banco.Sql(s(c.sql), {k});
        ASSERT_TRUE(p.Carrega(k));
        banco.msg.ditas.clear();
        banco.msg.respostas = {true, false};
        EXPECT_EQ(p.Emitir(), TPrepNFSeSP::TFim::Parou);
        EXPECT_EQ(rps(kOrdem).value(s("CM_STA_TUS")).toString().trimmed(), s("PRE"));
        QStringList ditas;
        for (const auto& d : banco.msg.ditas)
            ditas << d.texto;
        EXPECT_TRUE(ditas.join(s("|")).contains(s(c.aviso))) << ditas.join(s(" | ")).toStdString();
    }
    EXPECT_EQ(pedidos("envioLoteRPS"), 0);
}

// The rates typed on "Recalcular" are held to the settings' rule: each outside 0 to 100 % refused
// naming it, nothing recalculated.
TEST_F(PrepNFSeSP, RecalcularRefusesARateOutsideAHundredPercent)
{
    configura();
    TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
    ASSERT_GT(abreDaOrdem(p), 0);
    const double inss = p.Campo(s("CM_VAL_INSS")).toDouble();
    const struct {
        QStringList taxas; // PIS, COFINS, INSS, IR, CSLL, approximate taxes
        const char* campo;
    } casos[] = {
        {{s("100,001"), s("0"), s("0"), s("0"), s("0"), s("0")}, "Alíquota do PIS"},
        {{s("0"), s("-1"), s("0"), s("0"), s("0"), s("0")}, "Alíquota da COFINS"},
        {{s("0"), s("0"), s("1e3"), s("0"), s("0"), s("0")}, "Alíquota do INSS"},
        {{s("0"), s("0"), s("0"), s("0"), s("0"), s("101")}, "Percentual aproximado dos tributos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        banco.msg.ditas.clear();
        const QStringList& t = c.taxas;
        EXPECT_FALSE(p.Recalcular(t[0], t[1], t[2], t[3], t[4], t[5], s("200")));
        EXPECT_TRUE(Textos(banco.msg).join(s("|")).contains(s(c.campo) + s(":"))) << Textos(banco.msg).join(s("|")).toStdString();
        EXPECT_DOUBLE_EQ(p.Campo(s("CM_VAL_INSS")).toDouble(), inss);
    }
    EXPECT_TRUE(p.Recalcular(s("0"), s("0"), s("11"), s("0"), s("0"), s("100"), s("200")));
    EXPECT_DOUBLE_EQ(p.Campo(s("CM_VAL_INSS")).toDouble(), 22.0);
}

// A rate the law does not allow is refused by the save with its reason, the row keeping what it
// had; one within 0 to 5 % goes.
TEST_F(PrepNFSeSP, ARateOutsideTheLawIsRefusedBySave)
{
    configura();
    TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
    const int iCod = abreDaOrdem(p);
    ASSERT_GT(iCod, 0);
    const auto gravada = [&] { return banco.Valor(s("SELECT CM_ALQ_SV FROM TAB_CAD_NFSE WHERE CM_COD_RPS_NFSE = ?"), {iCod}); };
    const QVariant antes = gravada();
    for (const QVariant& v : {QVariant(150.0), QVariant(-5.0), QVariant(s("5,001"))}) {
        SCOPED_TRACE(v.toString().toStdString());
        banco.msg.ditas.clear();
        p.Altera(s("CM_ALQ_SV"), v);
        EXPECT_FALSE(p.Salva());
        EXPECT_EQ(gravada(), antes);
        EXPECT_TRUE(Textos(banco.msg).join(s("|")).contains(s("Lei Complementar 116/2003"))) << Textos(banco.msg).join(s("|")).toStdString();
    }
    p.Altera(s("CM_ALQ_SV"), 2.5);
    EXPECT_TRUE(p.Salva()) << Textos(banco.msg).join(s("|")).toStdString();
    EXPECT_DOUBLE_EQ(gravada().toDouble(), 2.5);
}

TEST_F(PrepNFSeSP, FromTheOrderToIssuedAndPrinted)
{
    // An RPS of the last days of the PIS and COFINS, whose withholdings the settings still give.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    // A new shop's installation: no schema of the city written yet.
    ASSERT_FALSE(QFileInfo::exists(QDir(zvnfs::PastaSchemasNFSeInstalacao()).filePath(s("PAULISTANA"))));

    // The real windows over the test's boxes.
    Janelas::TRegistro cfg(s("TFrmConfigNFSESP"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TFrmConfigNFSESP(p, pai, &janelas);
    });
    Janelas::TRegistro prep(s("TFrmPrepNFSE"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* { return new TFrmPrepNFSE(p, pai, &janelas); });

    // First use: the settings, saved on closing, then the send test at the city.
    bool bConfigurou = false;
    QuandoAbrir<TFrmConfigNFSESP>([&](TFrmConfigNFSESP* w) {
        bConfigurou = true;
        EXPECT_EQ(w->windowTitle(), s("CONFIGURAÇÕES DA NFS-E PAULISTANA"));
        EXPECT_EQ(w->EdtUF->text(), s("SP"));
        EXPECT_EQ(w->EdtMunicipio->text(), s("São Paulo"));
        w->Config.DefineCertificado(thumb, s("01/01/2026"), s("31/12/2036"), s("AC TESTE"));
        DigitaEm(w->EdtSenhaCert, QString::fromUtf8(PkiFiscal().senha));
        DigitaEm(w->EdtSerie, s("A"));
        DigitaEm(w->EdtCodSv, s("7099"));
        DigitaEm(w->EdtAlqSv, s("2,00"));
        DigitaEm(w->EdtAlqPis, s("0,65"));
        DigitaEm(w->EdtPorcTrib, s("10,00"));
        DigitaEm(w->EdtFonte, s("IBPT"));
        for (QComboBox* c : {w->CmbTipoCert, w->CmbTipoTrib, w->CmbTipoRps, w->CmbSimples}) {
            c->setCurrentIndex(0);
            emit c->activated(0);
        }
        banco.msg.ditas.clear();
        banco.msg.respostas = {true, true}; // save, then test
        w->reject();
        EXPECT_EQ(Textos(banco.msg), (QStringList{s("Deseja salvar as alterações nas configurações da NFS-e?"),
                                                  s("Deseja testar as configurações da NFS-e agora?"),
                                                  s("Teste de envio de lote de RPS realizado com sucesso!")}));
    });
    bool bPreparou = false;
    QList<QString> paginas;
    QuandoAbrir<TFrmPrepNFSE>([&](TFrmPrepNFSE* w) {
        bPreparou = true;
        EXPECT_EQ(w->windowTitle(), s("PREPARAÇÃO DO DOCUMENTO DE NFS-e PAULISTANA"));
        ASSERT_TRUE(w->Prep);
        const QVariantMap r = rps(kOrdem);
        EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s("PRE"));
        EXPECT_EQ(w->LblSituacao->text(), s("PREPARADO"));
        EXPECT_TRUE(r.value(s("CM_DISCR_SV")).toString().startsWith(s("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: ")));
        // On what is paid: 190,00 of the order's 200,00 in services (its 10,00 of discount out).
        EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_SV")).toDouble(), 190.0);
        EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_PIS")).toDouble(), 1.24);
        w->Prep->AbrePagina = [&](const QString& u) { paginas << u; };
        banco.msg.ditas.clear();
        banco.msg.respostas = {true, true}; // "Deseja EMITIR…", "…com o CPF/CNPJ?"
        w->BtnEnviarNFE->click();
        EXPECT_EQ(w->LblSituacao->text(), s("EMITIDO"));
        w->accept();
    });
    TPrepNFSeOs dispatch(*banco.dm, nullptr);
    EXPECT_EQ(dispatch.Executa(kOrdem), TPrepNFSeOs::TFim::Preparacao) << Textos(banco.msg).join(s("|")).toStdString();
    ASSERT_TRUE(bConfigurou);
    ASSERT_TRUE(bPreparou);
    EXPECT_EQ(pedidos("/ws/testeenvio"), 1);
    // Stored encrypted, read back by the client.
    const QString senhaGuardada = banco.Valor(s("SELECT CM_SENHA_CERT FROM TAB_CFG_NFSE")).toString();
    EXPECT_TRUE(Instalacao::Cifrado(senhaGuardada));

    const QVariantMap r = rps(kOrdem);
    EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s("EMT")) << Textos(banco.msg).join(s("|")).toStdString();
    EXPECT_EQ(r.value(s("CM_NUM_RPS")).toString(), s("1"));
    EXPECT_EQ(r.value(s("CM_NUM_NFE")).toString(), s("89"));
    EXPECT_EQ(r.value(s("CM_COD_VRF")).toString(), s("CV000089"));
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdem}).toString(), s("89"));
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas.first().endsWith(s("/contribuinte/notaprint.aspx?ccm=24680&nf=89&cod=CV000089"))) << paginas.first().toStdString();
    EXPECT_TRUE(paginas.first().startsWith(s("https://127.0.0.1:")));
    // The lot sent: the taker's CNPJ, the settings' series and service code.
    const QByteArray envio = cidade.Pedidos().at(1).corpo;
    EXPECT_TRUE(envio.contains("&lt;CNPJ&gt;45678901000175&lt;/CNPJ&gt;")) << envio.left(400).toStdString();
    EXPECT_TRUE(envio.contains("&lt;CodigoServico&gt;7099&lt;/CodigoServico&gt;"));
}

// The description goes without ":" and without gluing the words it parted.
TEST_F(PrepNFSeSP, TheColonOfTheDescriptionLeavesItsWordsApart)
{
    configura();
    TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
    ASSERT_GT(abreDaOrdem(p), 0);
    p.Altera(s("CM_DISCR_SV"), s("VEICULO: GOL PLACA:ABC1D23\rKM : 5000 & OLEO;"));
    EXPECT_EQ(p.MontaRps(false, {}).sDiscrim, s("VEICULO GOL PLACA ABC1D23, KM 5000  OLEO"));
}

TEST_F(PrepNFSeSP, RetriesKeepTheirNumberAndTwoStationsNeverShareOne)
{
    configura();
    // An "EMT" only with number and code: a consult without the code leaves it "ENV", and the
    // next "Emitir" consults again without sending or numbering again.
    {
        TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
        p.iCodOs = kOrdem;
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.dTotSv = 200;
        ASSERT_GT(p.Abre(), 0);
        p.AbrePagina = [](const QString&) {};
        cidade.Responde("/ws/lotenfe.asmx", [](const TServidorSoap::Pedido& q) {
            const bool envio = q.cabecalhos.value("soapaction").contains("envioLoteRPS");
            return TServidorSoap::Resposta{200,
                                           soapSP(s("x"), envio ? kAceito
                                                                : QByteArray("<R><Sucesso>true</Sucesso><NFe><NumeroNFe>5</NumeroNFe>"
                                                                             "</NFe></R>")),
                                           "text/xml"};
        });
        banco.msg.respostas = {true, false};
        EXPECT_EQ(p.Emitir(), TPrepNFSeSP::TFim::Enviado);
        EXPECT_EQ(rps(kOrdem).value(s("CM_STA_TUS")).toString(), s("ENV"));
        EXPECT_EQ(rps(kOrdem).value(s("CM_NUM_RPS")).toString(), s("1"));
        EXPECT_EQ(p.Emitir(), TPrepNFSeSP::TFim::Enviado);
        EXPECT_EQ(pedidos("envioLoteRPS"), 1);
        EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE")).toInt(), 1);
        EXPECT_EQ(TPrepNFSeSP::BuscaRetorno(s("NUMNFSE:5;CODVERIF:X1;"), s("CODVERIF")), s("X1"));
        EXPECT_EQ(TPrepNFSeSP::BuscaRetorno(s("NUMNFSE:5"), s("NUMNFSE")), QString());
        EXPECT_EQ(TPrepNFSeSP::BuscaRetorno(s("NUMNFSE:5;"), s("CODVERIF")), QString());
    }
    banco.Sql(s("DELETE FROM TAB_CAD_NFSE"));
    banco.Sql(s("UPDATE TAB_CFG_NFSE SET CM_NUM_RPS_ATU = 0"));
    cidade.Responde("/ws/lotenfe.asmx", [](const TServidorSoap::Pedido&) {
        return TServidorSoap::Resposta{200, soapSP(s("x"), kAceito), "text/xml"};
    });
    const int ordens[2] = {kOrdem, kOrdem2};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int e) {
        dm.sNomePC = s("ESTACAO%1").arg(e);
        TJanelasTeste j;
        TMensagensRoteiro m;
        m.respostas = {true, false};
        TPrepNFSeSP p(dm, j, &m);
        p.iCodOs = ordens[e];
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.dTotSv = 100;
        p.AbrePagina = [](const QString&) {};
        if (p.Abre() <= 0)
            throw std::runtime_error(("no RPS: " + Textos(m).join(s("|"))).toStdString());
        p.Emitir();
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(DISTINCT CM_NUM_RPS) FROM TAB_CAD_NFSE")).toInt(), 2);
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE")).toInt(), 2);
}

// The send is taken before it goes: two stations pressing "Emitir" on one RPS send it once (the
// other finds it sent, and its next press consults); a lot the city refuses puts the RPS back to
// "PRE", to be corrected and sent again.
TEST_F(PrepNFSeSP, TheSendIsTakenOnce)
{
    configura();
    int iCodRps = -1;
    {
        TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
        p.iCodOs = kOrdem;
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.dTotSv = 200;
        iCodRps = p.Abre();
        ASSERT_GT(iCodRps, 0);
    }
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int e) {
        dm.sNomePC = s("ESTACAO%1").arg(e);
        TJanelasTeste j;
        TMensagensRoteiro m;
        m.respostas = {true, false};
        TPrepNFSeSP p(dm, j, &m);
        p.AbrePagina = [](const QString&) {};
        if (!p.Carrega(iCodRps))
            throw std::runtime_error("no RPS");
        p.Emitir();
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(pedidos("envioLoteRPS"), 1);
    EXPECT_EQ(rps(kOrdem).value(s("CM_STA_TUS")).toString(), s("EMT"));

    // Refused by the city: prepared again, the number kept.
    banco.Sql(s("DELETE FROM TAB_CAD_NFSE"));
    cidade.Responde("/ws/lotenfe.asmx", [](const TServidorSoap::Pedido&) {
        return TServidorSoap::Resposta{200,
                                       soapSP(s("x"), "<RetornoEnvioLoteRPS><Cabecalho Versao=\"1\"><Sucesso>false</Sucesso></Cabecalho>"
                                                      "<Erro><Codigo>1206</Codigo><Descricao>Inscricao invalida</Descricao></Erro>"
                                                      "</RetornoEnvioLoteRPS>"),
                                       "text/xml"};
    });
    TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
    p.iCodOs = kOrdem;
    p.iCodCli = FixturaNFe::kClienteOrdem;
    p.dTotSv = 200;
    ASSERT_GT(p.Abre(), 0);
    banco.msg.respostas = {true, false};
    EXPECT_EQ(p.Emitir(), TPrepNFSeSP::TFim::Parou);
    EXPECT_EQ(rps(kOrdem).value(s("CM_STA_TUS")).toString(), s("PRE"));
    EXPECT_EQ(rps(kOrdem).value(s("CM_NUM_RPS")).toString(), s("2"));
}

// Settings gone while the question was open (removed at another station): the RPS takes no number
// (never "0") and nothing goes to the city.
TEST_F(PrepNFSeSP, WithoutItsSettingsRowTheRpsTakesNoNumber)
{
    configura();
    cidade.Responde("/ws/lotenfe.asmx", [](const TServidorSoap::Pedido&) {
        return TServidorSoap::Resposta{200, soapSP(s("x"), kAceito), "text/xml"};
    });
    TMensagensOutraEstacao msg;
    TPrepNFSeSP p(*banco.dm, janelas, &msg);
    p.iCodOs = kOrdem;
    p.iCodCli = FixturaNFe::kClienteOrdem;
    p.dTotSv = 200;
    ASSERT_GT(p.Abre(), 0);
    p.AbrePagina = [](const QString&) {};
    msg.naPergunta = [&] { banco.Sql(s("DELETE FROM TAB_CFG_NFSE")); };
    msg.respostas = {true, false};
    EXPECT_EQ(p.Emitir(), TPrepNFSeSP::TFim::Parou);
    EXPECT_TRUE(rps(kOrdem).value(s("CM_NUM_RPS")).isNull()) << rps(kOrdem).value(s("CM_NUM_RPS")).toString().toStdString();
    EXPECT_EQ(rps(kOrdem).value(s("CM_STA_TUS")).toString(), s("PRE"));
    EXPECT_EQ(pedidos("envioLoteRPS"), 0);
}

// Against the loopback city of the stations benchmark: an RPS left "ENV" by a send that never
// reached the city is found unknown by the consult and goes in the same press, issued once; one the
// city converted is consulted, never sent again.
TEST_F(PrepNFSeSP, ASendThatNeverArrivedGoesAgain)
{
    configura();
    TProvedorGinfes sp({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem}, TProvedorGinfes::TFamilia::SaoPaulo);
    Instalacao::GravaConfig(s("NFSeSP/Servico"), sp.Servidor().Endereco("/ws/lotenfe.asmx"));
    TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
    p.iCodOs = kOrdem;
    p.iCodCli = FixturaNFe::kClienteOrdem;
    p.dTotSv = 200;
    p.AbrePagina = [](const QString&) {};
    const int k = p.Abre();
    ASSERT_GT(k, 0);
    // Numbered and taken, then the station died before the lot went.
    banco.Sql(s("UPDATE TAB_CAD_NFSE SET CM_STA_TUS = 'ENV', CM_NUM_RPS = '1', CM_DAT_EMI = CURRENT_DATE WHERE CM_COD_RPS_NFSE = ?"), {k});
    banco.Sql(s("UPDATE TAB_CFG_NFSE SET CM_NUM_RPS_ATU = 1"));
    banco.msg.respostas = {true, false};
    p.Carrega(k);
    EXPECT_EQ(p.Emitir(), TPrepNFSeSP::TFim::Emitido) << Textos(banco.msg).join(s("|")).toStdString();
    EXPECT_EQ(rps(kOrdem).value(s("CM_STA_TUS")).toString(), s("EMT"));
    EXPECT_EQ(rps(kOrdem).value(s("CM_NUM_NFE")).toString(), s("1"));
    ASSERT_EQ(sp.Aceitos().size(), 1);
    EXPECT_EQ(sp.Aceitos().first().rps.first().numero, "1");
    // Its reply lost after all: "ENV" again, the press consults and finds the note.
    banco.Sql(s("UPDATE TAB_CAD_NFSE SET CM_STA_TUS = 'ENV' WHERE CM_COD_RPS_NFSE = ?"), {k});
    p.Carrega(k);
    EXPECT_EQ(p.Emitir(), TPrepNFSeSP::TFim::Emitido);
    EXPECT_EQ(sp.Aceitos().size(), 1);
    EXPECT_EQ(sp.Recusados().size(), 0);
}

// Two stations send at once to the loopback city, which holds the first reply until the station
// gives up (it serves one connection at a time): an RPS the city converted is never given back to
// be corrected, the text says what the row holds, and a row left sent ("ENV") is not edited; the
// next press consults it and records the note without sending it again.
TEST_F(PrepNFSeSP, ABusyCityThatLosesAReplyLeavesItSent)
{
    configura();
    TProvedorGinfes sp({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem}, TProvedorGinfes::TFamilia::SaoPaulo);
    Instalacao::GravaConfig(s("NFSeSP/Servico"), sp.Servidor().Endereco("/ws/lotenfe.asmx"));
    // The held reply is given up after five seconds instead of the default half minute.
    Instalacao::GravaConfig(s("NFSe/TempoLimite"), 5000);
    int k[2];
    for (int i = 0; i < 2; ++i) {
        TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
        p.iCodOs = i == 0 ? kOrdem : kOrdem2;
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.dTotSv = 200;
        k[i] = p.Abre();
        ASSERT_GT(k[i], 0);
    }
    sp.PerdeRespostas(1);
    QStringList ditas[2];
    int esperas[2] = {0, 0};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int e) {
        dm.sNomePC = s("ESTACAO%1").arg(e);
        TJanelasTeste j;
        TMensagensRoteiro m;
        m.respostas = {true, false};
        TPrepNFSeSP p(dm, j, &m);
        p.AbrePagina = [](const QString&) {};
        if (!p.Carrega(k[e]))
            throw std::runtime_error("no RPS");
        p.Emitir();
        ditas[e] = m.Textos();
        esperas[e] = p.Cliente().SSL().TempoResposta;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    for (int e : esperas)
        EXPECT_EQ(e, 5000);
    const auto linha = [&](int i) { return banco.Linha(s("SELECT * FROM TAB_CAD_NFSE WHERE CM_COD_RPS_NFSE = ?"), {k[i]}); };
    const auto convertido = [&](int i) {
        for (const TProvedorGinfes::Lote& l : sp.Aceitos())
            if (l.rps.value(0).numero == linha(i).value(s("CM_NUM_RPS")).toString().trimmed().toLatin1())
                return true;
        return false;
    };
    int enviados = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString situ = linha(i).value(s("CM_STA_TUS")).toString().trimmed();
        const QString texto = ditas[i].join(s("\n"));
        if (convertido(i))
            EXPECT_NE(situ, s("PRE")) << texto.toStdString();
        EXPECT_EQ(texto.contains(DesfechoEnvioNFSe::kSemResposta), situ == s("ENV")) << texto.toStdString();
        if (situ != s("ENV"))
            continue;
        ++enviados;
        EXPECT_FALSE(texto.contains(s("verifique o preenchimento"))) << texto.toStdString();
        TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
        ASSERT_TRUE(p.Carrega(k[i]));
        const QString antes = linha(i).value(s("CM_DISCR_SV")).toString();
        banco.msg.ditas.clear();
        p.Altera(s("CM_DISCR_SV"), s("ALTERADO"));
        EXPECT_FALSE(p.Salva());
        EXPECT_EQ(linha(i).value(s("CM_DISCR_SV")).toString(), antes);
        EXPECT_TRUE(Textos(banco.msg).contains(DesfechoEnvioNFSe::kNaoAltera)) << Textos(banco.msg).join(s("|")).toStdString();
        // The next press consults: the note, no second lot.
        const int lotes = sp.Aceitos().size();
        p.AbrePagina = [](const QString&) {};
        banco.msg.respostas = {true, false};
        p.Emitir();
        if (convertido(i))
            EXPECT_EQ(linha(i).value(s("CM_STA_TUS")).toString().trimmed(), s("EMT")) << Textos(banco.msg).join(s("|")).toStdString();
        EXPECT_EQ(sp.Aceitos().size(), convertido(i) ? lotes : lotes + 1);
    }
    EXPECT_GE(enviados, 1);
    EXPECT_TRUE(sp.Recusados().isEmpty());
}

// The launcher's "NFS-e" in São Paulo: the list of the period, read only; an issued note printed
// and cancelled at the city ("CAN"), then neither again.
TEST_F(PrepNFSeSP, TheControlListPrintsAndCancels)
{
    configura();
    {
        TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
        p.iCodOs = kOrdem;
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.dTotSv = 200;
        p.AbrePagina = [](const QString&) {};
        ASSERT_GT(p.Abre(), 0);
        banco.msg.respostas = {true, false};
        ASSERT_EQ(p.Emitir(), TPrepNFSeSP::TFim::Emitido) << Textos(banco.msg).join(s("|")).toStdString();
    }
    QList<QByteArray> acoes;
    cidade.Responde("/ws/lotenfe.asmx", [&](const TServidorSoap::Pedido& q) {
        acoes << q.cabecalhos.value("soapaction");
        if (acoes.last().contains("consultaNFe"))
            return TServidorSoap::Resposta{200,
                                           soapSP(s("x"), "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NFe><ChaveNFe>"
                                                          "<NumeroNFe>89</NumeroNFe><CodigoVerificacao>CV000089</CodigoVerificacao>"
                                                          "</ChaveNFe></NFe></RetornoConsulta>"),
                                           "text/xml"};
        return TServidorSoap::Resposta{200,
                                       soapSP(s("x"), "<RetornoCancelamentoNFe><Cabecalho><Sucesso>true</Sucesso></Cabecalho>"
                                                      "</RetornoCancelamentoNFe>"),
                                       "text/xml"};
    });
    // The link goes by the default account to the company's own address.
    TServidorSmtp smtp(SmtpComTls());
    banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_MAIL = 'oficina@empresa.test'"));
    ContaPadraoSmtp(banco, smtp.Porta());
    Janelas::TRegistro lista(s("TFrmCtrNFSESP"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TFrmCtrNFSESP(p, pai, &janelas);
    });
    bool bAbriu = false;
    QList<QString> paginas;
    QuandoAbrir<TFrmCtrNFSESP>([&](TFrmCtrNFSESP* w) {
        bAbriu = true;
        EXPECT_EQ(w->windowTitle(), s("CONTROLE DE NFS-e PAULISTANA"));
        QTest::qWait(50); // the opening checks, after the window is up
        ASSERT_TRUE(w->isVisible());
        ASSERT_EQ(w->wwDBGrid1->rowCount(), 1);
        EXPECT_EQ(w->wwDBGrid1->Texto(0, 8), s("EMITIDO"));
        EXPECT_EQ(w->wwDBGrid1->Texto(0, 6), s("89"));
        EXPECT_EQ(w->wwDBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        ASSERT_EQ(w->wwDBGrid2->rowCount(), 1); // the row's order
        EXPECT_FALSE(w->wwDBGrid2->item(0, 0)->text().isEmpty());
        w->Familia->AbrePagina = [&](const QString& u) { paginas << u; };
        // "No sistema" and "No navegador": the page of an issued note, the city not asked.
        w->Popimprimir->actions().at(0)->trigger();
        janelas.abertos.clear();
        w->Popimprimir->actions().at(1)->trigger();
        ASSERT_EQ(janelas.abertos.size(), 1);
        EXPECT_TRUE(janelas.abertos.first().toString().endsWith(s("nf=89&cod=CV000089")));
        EXPECT_TRUE(acoes.isEmpty());
        // "Consultar Situação" on an issued note: asked again, its page shown, the row unchanged.
        banco.Sql(s("UPDATE TAB_CAD_NFSE SET CM_COD_VRF = 'GUARDADO'"));
        w->BtnConsultar->click();
        ASSERT_EQ(acoes.size(), 1);
        EXPECT_TRUE(acoes.first().contains("consultaNFe"));
        EXPECT_EQ(rps(kOrdem).value(s("CM_COD_VRF")).toString(), s("GUARDADO"));
        EXPECT_EQ(paginas.size(), 2);
        banco.Sql(s("UPDATE TAB_CAD_NFSE SET CM_COD_VRF = 'CV000089'"));
        // The link by e-mail.
        w->PopEmail->actions().at(0)->trigger();
        const auto recebidas = smtp.Mensagens();
        ASSERT_EQ(recebidas.size(), 1) << Textos(banco.msg).join(s("|")).toStdString();
        EXPECT_EQ(recebidas[0].para, QList<QByteArray>{"oficina@empresa.test"});
        // The body travels quoted-printable: its soft breaks and "=3D" undone.
        const QByteArray corpo = QByteArray(recebidas[0].dados).replace("=\r\n", "").replace("=\n", "").replace("=3D", "=");
        EXPECT_TRUE(corpo.contains("\nLINK:https://127.0.0.1:")) << corpo.toStdString();
        EXPECT_TRUE(corpo.contains("/contribuinte/notaprint.aspx?ccm=24680&nf=89&cod=CV000089")) << corpo.toStdString();
        banco.msg.ditas.clear();
        banco.msg.respostas = {true}; // "Deseja cancelar essa NFS-e?"
        w->BtnCancelar->click();
        EXPECT_EQ(w->wwDBGrid1->Texto(0, 8), s("CANCELADO")) << Textos(banco.msg).join(s("|")).toStdString();
        banco.msg.ditas.clear();
        w->BtnCancelar->click();
        w->PopEmail->actions().at(0)->trigger();
        w->BtnConsultar->click();
        EXPECT_EQ(Textos(banco.msg), (QStringList{s("Função disponível apenas para NFS-e já emitidas."),
                                                  s("Função disponível apenas para NFS-e emitidas."),
                                                  s("Função disponível apenas para NFS-e já enviadas/emitidas.")}));
        w->accept();
    });
    TFrmBotoes botoes(*banco.dm);
    const TAcaoLancamento* acao = AcoesLancamento::Procura(s("BtnCtrNFSESP"));
    ASSERT_NE(acao, nullptr);
    TLancamento l{*banco.dm, botoes, *acao, nullptr};
    ASSERT_TRUE(Janelas::ExecutaLancador(s("BtnCtrNFSESP"), l));
    ASSERT_TRUE(bAbriu);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas.first().endsWith(s("nf=89&cod=CV000089")));
    ASSERT_EQ(acoes.size(), 2);
    EXPECT_TRUE(acoes.last().contains("/ws/cancelamentoNFe"));
    EXPECT_EQ(rps(kOrdem).value(s("CM_STA_TUS")).toString(), s("CAN"));
    // A cancelled note's RPS is never sent again.
    TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
    p.iCodOs = kOrdem;
    p.iCodCli = FixturaNFe::kClienteOrdem;
    ASSERT_GT(p.Abre(), 0);
    banco.msg.ditas.clear();
    banco.msg.respostas = {true, false};
    EXPECT_EQ(p.Emitir(), TPrepNFSeSP::TFim::Parou);
    EXPECT_EQ(Textos(banco.msg), QStringList{s("A NFS-e está cancelada.")});
    EXPECT_EQ(acoes.size(), 2);
}

// Another station cancels the note while this station's consult of a sent RPS is on its way: the
// consult's late note leaves the RPS cancelled.
TEST_F(PrepNFSeSP, AConsultaAtrasadaNaoDesfazOCancelamentoDeOutraEstacao)
{
    configura();
    TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
    p.AbrePagina = [](const QString&) {};
    const int k = abreDaOrdem(p);
    ASSERT_GT(k, 0);
    banco.Sql(s("UPDATE TAB_CAD_NFSE SET CM_STA_TUS = 'ENV', CM_NUM_RPS = '5' WHERE CM_COD_RPS_NFSE = ?"), {k});
    cidade.Responde("/ws/lotenfe.asmx", [&](const TServidorSoap::Pedido&) {
        const std::vector<std::string> erros = EstacoesJuntas(1, [&](TDMPrincipal& dm, int) {
            TUnitOfWork u(dm.DBAUTO());
            ExecutaComando(dm.DBAUTO(), s("UPDATE TAB_CAD_NFSE SET CM_STA_TUS = 'CAN' WHERE CM_COD_RPS_NFSE = ?"), {k});
            u.Confirma();
        });
        EXPECT_EQ(erros.front(), "");
        return TServidorSoap::Resposta{200,
                                       soapSP(s("consultaNFe"), "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NFe><ChaveNFe>"
                                                                "<NumeroNFe>91</NumeroNFe><CodigoVerificacao>CV000091</CodigoVerificacao>"
                                                                "</ChaveNFe></NFe></RetornoConsulta>"),
                                       "text/xml; charset=utf-8"};
    });
    banco.msg.respostas = {true, false};
    p.Emitir();
    EXPECT_EQ(banco.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_NFSE WHERE CM_COD_RPS_NFSE = ?"), {k}).toString().trimmed(), s("CAN"))
        << Textos(banco.msg).join(s("|")).toStdString();
}

// A note cancelled at the city (its portal, another program) is answered by the consult with its
// status "C": the control list's consult, of a sent RPS or of an issued one, records the RPS
// cancelled with the note's number, and its order keeps no number of it; the preparation's
// "Emitir" of the sent RPS neither prints it nor sends it again.
TEST_F(PrepNFSeSP, ANotaCanceladaNaPrefeituraNaoFicaEmitida)
{
    configura();
    cidade.Responde("/ws/lotenfe.asmx", [&](const TServidorSoap::Pedido&) {
        return TServidorSoap::Resposta{200,
                                       soapSP(s("consultaNFe"), "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NFe><ChaveNFe>"
                                                                "<NumeroNFe>91</NumeroNFe><CodigoVerificacao>CV000091</CodigoVerificacao>"
                                                                "</ChaveNFe><StatusNFe>C</StatusNFe><DataCancelamento>2026-12-30T11:00:00"
                                                                "</DataCancelamento></NFe></RetornoConsulta>"),
                                       "text/xml; charset=utf-8"};
    });
    struct Caso {
        const char* sSitu;
        const char* sNumOrdem; // the order's note number before
        bool bEmitir;          // the preparation's "Emitir" instead of the list's consult
    };
    for (const Caso c : {Caso{"ENV", "", false}, Caso{"EMT", "91", false}, Caso{"ENV", "", true}}) {
        SCOPED_TRACE(std::string(c.sSitu) + (c.bEmitir ? " Emitir" : " lista"));
        banco.Sql(s("DELETE FROM TAB_CAD_NFSE"));
        TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
        p.AbrePagina = [](const QString&) { ADD_FAILURE() << "a cancelled note's page shown"; };
        const int k = abreDaOrdem(p);
        ASSERT_GT(k, 0);
        banco.Sql(s("UPDATE TAB_CAD_NFSE SET CM_STA_TUS = ?, CM_NUM_RPS = '5', CM_NUM_NFE = ?, CM_COD_VRF = ? WHERE CM_COD_RPS_NFSE = ?"),
                  {s(c.sSitu), s(c.sNumOrdem), *c.sNumOrdem ? s("CV000091") : QString(), k});
        banco.Sql(s("UPDATE TAB_CAD_OS SET CM_NUM_NF = ? WHERE CM_COD_OS = ?"), {*c.sNumOrdem ? QVariant(s(c.sNumOrdem)) : QVariant(), kOrdem});
        banco.msg.ditas.clear();
        if (c.bEmitir) {
            ASSERT_TRUE(p.Carrega(k));
            banco.msg.respostas = {true, false};
            EXPECT_EQ(p.Emitir(), TPrepNFSeSP::TFim::Parou);
        } else {
            TCtrNFSeSP ctr(*banco.dm, janelas, &banco.msg);
            ctr.AbrePagina = [](const QString&) { ADD_FAILURE() << "a cancelled note's page shown"; };
            ctr.Consulta(k);
        }
        const QVariantMap r = rps(kOrdem);
        EXPECT_EQ(r.value(s("CM_STA_TUS")).toString().trimmed(), s("CAN")) << Textos(banco.msg).join(s("|")).toStdString();
        EXPECT_EQ(r.value(s("CM_NUM_NFE")).toString().trimmed(), s("91"));
        EXPECT_EQ(r.value(s("CM_COD_VRF")).toString().trimmed(), s("CV000091"));
        EXPECT_EQ(banco.Valor(s("SELECT COALESCE(CM_NUM_NF, '') FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdem}).toString().trimmed(), QString());
        EXPECT_TRUE(Textos(banco.msg).contains(s("A NFS-e nº 91 deste RPS está cancelada na prefeitura: o RPS foi marcado como cancelado.")))
            << Textos(banco.msg).join(s("|")).toStdString();
        EXPECT_EQ(pedidos("envioLoteRPS"), 0);
    }
}

// São Paulo's RPS has no place for a discount: an order of 1 000,00 in services with 100,00 off
// comes as 900,00, and the federal withholdings are on those 900,00 and only from a company
// registered by its CNPJ, as every family's RPS takes them; "Recalcular" keeps to the same rule.
TEST_F(PrepNFSeSP, RetencoesSobreOPagoSoDeQuemRetem)
{
    configura();
    banco.Sql(s("UPDATE TAB_CFG_NFSE SET CM_ALQ_IR = 1.5, CM_ALQ_CSLL = 1, CM_ALQ_INSS = 0, CM_ALQ_PIS = 0, CM_ALQ_COFINS = 0"));
    const FamiliasNFSe::TFamilia* f = FamiliasNFSe::Familia(s("PAULISTANA"));
    ASSERT_NE(f, nullptr);
    const ValoresPagosNFSe::TServicosPreparacao v =
        ValoresPagosNFSe::ParaPreparacao(TCentavos::DeCentavos(100000), TCentavos::DeCentavos(10000), f->bDesconto);
    const struct {
        const char* tomador;
        const char* doc;
        const char* uf;
        double ir, csll;
    } casos[] = {{"empresa", "45678901000175", "SP", 13.50, 9.00}, {"pessoa", "12345678909", "SP", 0, 0}, {"exterior", "P1234567", "EX", 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tomador);
        banco.Sql(s("DELETE FROM TAB_CAD_NFSE"));
        banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = ?, CM_UF_CLI = ? WHERE CM_COD_CLI = ?"),
                  {s(c.doc), s(c.uf), FixturaNFe::kClienteOrdem});
        TPrepNFSeSP p(*banco.dm, janelas, &banco.msg);
        p.iCodOs = kOrdem;
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.dTotSv = v.servicos.Reais();
        ASSERT_GT(p.Abre(), 0);
        const QVariantMap r = rps(kOrdem);
        EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_SV")).toDouble(), 900.0);
        EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_IR")).toDouble(), c.ir);
        EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_CSLL")).toDouble(), c.csll);
        ASSERT_TRUE(p.Recalcular(s("0"), s("0"), s("0"), s("1,5"), s("1"), s("0"), s("900")));
        EXPECT_DOUBLE_EQ(p.Campo(s("CM_VAL_IR")).toDouble(), c.ir);
        EXPECT_DOUBLE_EQ(p.Campo(s("CM_VAL_CSLL")).toDouble(), c.csll);
    }
}
