// The national NFS-e standard on the engine's family, against the loopback national emitter (mutual
// TLS with the test CA, the JSON and gzip contract, its schema and xmlsec1 checks on the bytes
// posted): a shop outside the city list and a listed one that chooses it issue an order's note,
// consult it, cancel it and substitute another through the preparation, the settings window and
// the control list; a reply held ends with one note found by its DPS; the layout and its IBSCBS
// group follow the date and the regime.
#include "FixturaNFSeZv.h"

#include "context/DMPrincipal.h"
#include "customers/FrmNovoCadcli.h"
#include "orders/FrmOs.h"
#include "services/FrmCadSeg.h"
#include "core/Calendario.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "dfe/nfse/ClienteNFSeNacional.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/Transporte.h"
#include "fiscal/comum/FrmSelCertificado.h"
#include "fiscal/nfse/CfgNFSeZv.h"
#include "fiscal/nfse/comum/ConfigNFSeZv.h"
#include "fiscal/nfse/FamiliasNFSe.h"
#include "fiscal/nfse/FrmCfgNFSeZv.h"
#include "fiscal/nfse/FrmCtrNFSeZv.h"
#include "fiscal/nfse/FrmDMImpNFSe.h"
#include "fiscal/nfse/FrmPrepNFSeZv.h"
#include "fiscal/nfse/ModuloNFSe.h"
#include "fiscal/nfse/NacionalNFSe.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "fiscal/nfse/comum/CertificadoNFSe.h"
#include "fiscal/nfse/comum/CtrNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "support/EmissorNacional.h"
#include "support/EmpresaNFSeZv.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/FusoDoProcesso.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "support/PkiFiscal.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "support/XmlFerramentas.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// For review: a window as it shows, or a printed page, into the folder QUELLOX_TELAS names (none:
// nothing kept).
void Guarda(QWidget& w, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("QUELLOX_TELAS");
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
        return;
    QCoreApplication::processEvents();
    w.grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

void GuardaPdf(const QString& pdf, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("QUELLOX_TELAS");
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
        return;
    Pdf::Roda(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                          QDir(pasta).filePath(nome)});
}


class NFSeNacional : public ::testing::Test {
protected:
    TTesteBanco banco;
    TEmissorNacional emissor;
    TJanelasTeste janelas;
    QList<int> impressos;
    std::unique_ptr<TDFeSSL> m_ssl;

    explicit NFSeNacional(const EmpresaNFSeZv::TCidade& cidade = EmpresaNFSeZv::kPenapolis)
    {
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::BaseOrdem(dm);
        EmpresaNFSeZv::PreparaBanco(dm, cidade);
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_UF = 'SP', CM_REG_TRI = 3"));
        EmpresaNFSeZv::TomadorCompleto(dm, FixturaNFe::kClienteOrdem);
        for (int os : {kOrdem, kOrdem2, 12, 13, 14, 15}) {
            FixturaNFe::Ordem(dm, os);
            FixturaNFe::ServicoOrdem(dm, os * 10 + 1, os, FixturaNFe::kServicoOrdem, QStringLiteral("ALN"), 2, 75, 150);
            FixturaNFe::ServicoOrdem(dm, os * 10 + 2, os, FixturaNFe::kServicoOrdem, QStringLiteral("BAL"), 1, 50, 40);
            FixturaNFe::FechaOrdem(dm, os, 0);
        }
        EmpresaNFSeZv::PreparaNacional(dm, emissor.Host());
    }

    // "Emitir" on the order's RPS, its questions answered in turn; what it was told.
    QStringList Emite(int os, const QList<bool>& respostas)
    {
        TPrepNFSeZv prep(*banco.dm, janelas, &banco.msg);
        prep.ImprimeNFSe = [this](int c) { impressos << c; };
        if (!prep.PreparaOrdem(os) || prep.Abre() <= 0)
            throw std::runtime_error("no RPS");
        prep.CarregaModuloNFSE();
        banco.msg.ditas.clear();
        banco.msg.respostas = respostas;
        prep.Emitir();
        return banco.msg.Textos();
    }

    QVariantMap Rps(int os)
    {
        return banco.Linha(QStringLiteral("SELECT FIRST 1 * FROM TAB_RPS_ZV WHERE CM_COD_OS = ? ORDER BY CM_COD_RPS_ZV DESC"), {os});
    }

    // The posted document is what the published schemas and xmlsec1 accept.
    void ConfereDocumento(const QByteArray& xml, const QByteArray& raiz, const QByteArray& versao, const char* assinado)
    {
        ASSERT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.left(80).toStdString();
        EXPECT_EQ(XmllintDiz(xml, emissor.Schema(raiz, versao)), QString()) << xml.toStdString();
        EXPECT_EQ(Xmlsec1Diz(xml, {QString::fromLatin1(assinado)}), QString()) << xml.toStdString();
    }

    // The DPS of the orders of 200,00 of services with 30,00 off them: the discount as the
    // unconditional one, and the withholdings declared in tribFed (empty: none declared).
    static void ConfereDescontoERetencoes(const QByteArray& dps, const char* tribFed)
    {
        EXPECT_TRUE(dps.contains("<vServPrest><vServ>200.00</vServ></vServPrest><vDescCondIncond><vDescIncond>30.00</vDescIncond>"))
            << dps.toStdString();
        if (*tribFed)
            EXPECT_TRUE(dps.contains(tribFed)) << dps.toStdString();
        else
            EXPECT_FALSE(dps.contains("<tribFed>")) << dps.toStdString();
    }

    // The requests of that method whose path ends so.
    int Pedidos(const QByteArray& metodo, const QByteArray& trecho)
    {
        int n = 0;
        for (const TServidorSoap::Pedido& p : emissor.Servidor().Pedidos())
            n += p.metodo == metodo && p.caminho.endsWith(trecho) ? 1 : 0;
        return n;
    }

    // The DANFSe of the row as a PDF (the print and the e-mail's road), read back: its text, and
    // in qr what the QR code on its page says.
    QString Danfse(int iCodRps, QString* qr = nullptr)
    {
        TFrmDMImpNFSe imp(*banco.dm);
        imp.iCodRps = iCodRps;
        const QString pdf = banco.inst.Caminho(QStringLiteral("danfse%1.pdf").arg(iCodRps));
        if (!imp.CarregaDadosXML(QString()) || !imp.GerarPDF(pdf)) {
            ADD_FAILURE() << imp.Erro().toStdString() << banco.msg.Textos().join('\n').toStdString();
            return {};
        }
        GuardaPdf(pdf, QStringLiteral("danfse%1").arg(iCodRps));
        const QString info = Pdf::Roda(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("595 x 842"))) << info.toStdString(); // portrait
        if (qr) {
            const QString png = banco.inst.Caminho(QStringLiteral("danfse%1").arg(iCodRps));
            Pdf::Roda(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
            *qr = Pdf::Roda(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")}).trimmed();
        }
        // The words across the page come apart in the reading: one text of single blanks.
        return Pdf::Texto(pdf).simplified();
    }

    // The engine's settings row given the test certificate (A1, its password) and the state.
    bool ConfiguraCertificado(const QString& sUF)
    {
        TDMPrincipal& dm = *banco.dm;
        TCfgNFSeZv c(dm, &banco.msg);
        c.Abre();
        c.DefineCertificado(FixturaEmissao::SerieCertificado(), QStringLiteral("01/01/2026"),
                            dm.DataServidor().addYears(1).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("AC TESTE"),
                            FixturaEmissao::SerieCertificado());
        c.Define(QStringLiteral("CM_TIP_CERT"), QStringLiteral("A1"));
        c.Define(QStringLiteral("CM_UF"), sUF);
        c.Define(QStringLiteral("CM_SENHA_CERT"), QString::fromUtf8(PkiFiscal().senha));
        return c.Posta();
    }

    // The test certificate, as the program signs and connects with it.
    TDFeSSL& Ssl()
    {
        if (!m_ssl) {
            m_ssl = std::make_unique<TDFeSSL>();
            TCertificadoNFSe cert;
            cert.sNumSerie = FixturaEmissao::SerieCertificado();
            cert.senha = PkiFiscal().senha;
            CertificadoNFSe::Prepara(*m_ssl, cert);
            m_ssl->ArquivoCertificadosConfiaveis = PkiFiscal().caPem;
            m_ssl->SetSSLXmlSignLib(xsXmlSec);
        }
        return *m_ssl;
    }

    // A signed document posted as the program posts it.
    zvnfs::Nacional::TResposta Posta(const QByteArray& dps)
    {
        return zvnfs::Nacional::TClienteNFSeNacional(Ssl(), zvnfs::Nacional::TClienteNFSeNacional::Base(false, emissor.Host())).Emite(dps);
    }

    // "Emitir" answered yes on the order's RPS: the note the emitter made of it (empty, and the
    // failure told, when the row was not issued).
    TEmissorNacional::Nota Emitida(int os)
    {
        const QStringList t = Emite(os, {true});
        if (Rps(os).value("CM_SITU_RPS").toString() != QLatin1String("EM") || emissor.Notas().isEmpty()) {
            ADD_FAILURE() << t.join('\n').toStdString() << Caixas(janelas).toStdString() << emissor.Recusas().join('\n').toStdString();
            return {};
        }
        return emissor.Notas().last();
    }

    // The order's RPS prepared and dated; its module loaded.
    std::unique_ptr<TPrepNFSeZv> Prepara(int os, const QString& sNumero, const QDateTime& quando = QDateTime(QDate(2027, 1, 1), QTime(10, 0)))
    {
        auto prep = std::make_unique<TPrepNFSeZv>(*banco.dm, janelas, &banco.msg);
        if (!prep->PreparaOrdem(os) || prep->Abre() <= 0)
            throw std::runtime_error("no RPS");
        banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_NUM_RPS = ?, CM_DAT_EMI = ?, CM_HOR_EMI = ? WHERE CM_COD_RPS_ZV = ?"),
                  {sNumero, quando.date(), quando.time().toString(QStringLiteral("hh:mm:ss")), prep->CodRps()});
        prep->CarregaModuloNFSE();
        return prep;
    }

    static QString Caixas(const TJanelasTeste& j)
    {
        QStringList l;
        for (const TRetornoNFSeZv& r : j.retornos)
            l << r.sTitulo << r.paineis;
        return l.join(QLatin1Char('\n'));
    }
};

// A register window's list set to the item of that data, as a click on it; a box's text typed
// over what it held.
void Escolhe(QWidget& frm, const char* nome, const QString& dado)
{
    auto* cmb = frm.findChild<QComboBox*>(QString::fromLatin1(nome));
    ASSERT_NE(cmb, nullptr) << nome;
    const int i = cmb->findData(dado);
    ASSERT_GE(i, 0) << nome << " " << dado.toStdString();
    cmb->setCurrentIndex(i);
    emit cmb->activated(i);
}

void Digita(QWidget& frm, const char* nome, const QString& texto)
{
    auto* e = frm.findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_NE(e, nullptr) << nome;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
}

class NFSeNacionalCidadeDaLista : public NFSeNacional {
protected:
    NFSeNacionalCidadeDaLista() : NFSeNacional(EmpresaNFSeZv::kFortaleza) { banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_UF = 'CE'")); }
};

} // namespace

// Penápolis is in no city list: the shop issues in the national standard, its DPS signed and valid
// in the bytes posted; the note is consulted by its key and cancelled with its reason and text.
TEST_F(NFSeNacional, ForaDaListaEmiteConsultaECancela)
{
    TDMPrincipal& dm = *banco.dm;
    EXPECT_EQ(FamiliasNFSe::SistemaDaEmpresa(dm), QStringLiteral("ZV"));
    const QStringList t = Emite(kOrdem, {true}); // "Deseja EMITIR essa NFS-e agora?"
    const QVariantMap r = Rps(kOrdem);
    ASSERT_EQ(r.value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString() << Caixas(janelas).toStdString()
                                                       << emissor.Recusas().join('\n').toStdString();
    ASSERT_EQ(emissor.Notas().size(), 1);
    const TEmissorNacional::Nota n = emissor.Notas().first();
    EXPECT_EQ(r.value("CM_NUM_PROT").toString(), QString::fromLatin1(n.chave));
    EXPECT_EQ(r.value("CM_NUM_NFSE").toString(), "1");
    // The identifier as the layout forms it: municipality, CNPJ kind, CNPJ, series, number.
    EXPECT_EQ(n.idDps, "DPS35373052" + QByteArray("11222333000181") + "00001" + r.value("CM_NUM_RPS").toString().toLatin1().rightJustified(15, '0'));
    // Dated 2027 in the regular regime: layout 1.01 with its IBS/CBS group, in the package the
    // restricted production validates since 2026-11-24.
    EXPECT_EQ(n.versao, "1.01");
    EXPECT_EQ(n.leiaute, zvnfs::Nacional::kLeiaute20261124);
    EXPECT_TRUE(n.dps.contains("<IBSCBS>"));
    ConfereDocumento(n.dps, "DPS", n.leiaute, "infDPS");
    EXPECT_EQ(impressos, QList<int>{r.value("CM_COD_RPS_ZV").toInt()});
    // The DANFSe: one A4 portrait page, the public consult's QR code, no legal value in the
    // restricted production.
    QString qr;
    const QString danfse = Danfse(r.value("CM_COD_RPS_ZV").toInt(), &qr);
    EXPECT_EQ(qr, QStringLiteral("https://www.nfse.gov.br/ConsultaPublica/?tpc=1&chave=") + QString::fromLatin1(n.chave));
    EXPECT_TRUE(danfse.contains(QStringLiteral("DANFSe"))) << danfse.toStdString();
    EXPECT_TRUE(danfse.contains(QString::fromUtf8("NFS-e SEM VALIDADE JURÍDICA"))) << danfse.toStdString();
    EXPECT_TRUE(danfse.contains(QString::fromUtf8("Número da NFS-e: 1"))) << danfse.toStdString();
    EXPECT_TRUE(danfse.contains(QStringLiteral("IBS E CBS"))) << danfse.toStdString();
    EXPECT_FALSE(danfse.contains(QStringLiteral("CANCELADA")));
    // The note's documents and amounts as the system shows them.
    for (const char* t : {"11.222.333/0001-81", "45.678.901/0001-75", "R$ 200,00", "R$ 190,00", "R$ 9,50", "5,00 %"})
        EXPECT_TRUE(danfse.contains(QString::fromUtf8(t))) << t << "\n" << danfse.toStdString();

    TFrmCtrNFSeZv w(dm, nullptr, &janelas);
    w.Filtra();
    ASSERT_EQ(w.CodRpsAtual(), r.value("CM_COD_RPS_ZV").toInt());
    // "NFS-e por RPS": the note asked by its key and recorded again.
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_XML = NULL"));
    banco.msg.respostas = {false};
    w.Consulta(2);
    EXPECT_TRUE(w.AcaoSubstituir->isVisible());
    // "Enviar por e-mail": the DANFSe attached.
    QString anexo;
    w.EmailComAnexo = [&anexo](int, const QString& pdf) { anexo = pdf; };
    w.EnviaEmail();
    ASSERT_FALSE(anexo.isEmpty()) << banco.msg.Textos().join('\n').toStdString();
    EXPECT_TRUE(Pdf::Texto(anexo).contains(QString::fromLatin1(n.chave.left(4)))) << Pdf::Texto(anexo).toStdString();
    EXPECT_EQ(Pedidos("GET", "/nfse/" + n.chave), 1);
    EXPECT_EQ(Rps(kOrdem).value("CM_XML").toByteArray(), n.xml);

    // "1 - Erro na emissão" with its text: the event posted, valid and signed; the row cancelled.
    w.Ctr.PedeTexto = [](const QString&, const QString&, QString& v) {
        v = QString::fromUtf8("Serviço lançado em duplicidade");
        return true;
    };
    banco.msg.respostas = {true}; // "Deseja cancelar essa NFS-e?"
    bool achou = false;
    const auto numeroNaOrdem = [&] { return banco.Valor(QStringLiteral("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdem}); };
    EXPECT_EQ(numeroNaOrdem().toString(), "1");
    for (QAction* a : w.PopCancelar->actions())
        if (a->text() == QString::fromUtf8("1 - Erro na emissão")) {
            achou = true;
            a->trigger();
        }
    ASSERT_TRUE(achou);
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "CA") << Caixas(janelas).toStdString();
    // The order shows no note once its note is cancelled.
    EXPECT_TRUE(numeroNaOrdem().isNull()) << numeroNaOrdem().toString().toStdString();
    const TEmissorNacional::Nota c = emissor.Notas().first();
    EXPECT_TRUE(c.cancelada);
    ASSERT_EQ(c.eventos.size(), 1);
    EXPECT_TRUE(c.eventos[0].contains("<cMotivo>1</cMotivo>"));
    EXPECT_TRUE(c.eventos[0].contains("<infPedReg Id=\"PRE" + n.chave + "101101001\">"));
    ConfereDocumento(c.eventos[0], "pedRegEvento", "1.00", "infPedReg");
    EXPECT_TRUE(Danfse(r.value("CM_COD_RPS_ZV").toInt()).contains(QStringLiteral("CANCELADA")));
    // A cancellation the row never heard of (its reply lost): the consult finds the emitter's event.
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'EM' WHERE CM_COD_OS = ?"), {kOrdem});
    banco.msg.respostas = {false};
    w.Consulta(2);
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "CA") << Caixas(janelas).toStdString();
    EXPECT_EQ(Pedidos("GET", "/nfse/" + n.chave + "/eventos"), 2);
    EXPECT_TRUE(emissor.Recusas().isEmpty()) << emissor.Recusas().join('\n').toStdString();
}

// A shop of a city in the list that answers "Padrão Nacional" to another family's "Configurações"
// gets the engine's settings with that choice shown, not the city's provider it just declined.
TEST_F(NFSeNacionalCidadeDaLista, ConfiguracoesAbremComOPadraoNacionalEscolhido)
{
    static const TListaNFSe lista{.sTabela = "TAB_RPS_BETHA", .sChave = "CM_COD_RPS_BETHA", .sColunaNome = "CM_RAZ_SOC",
                                  .sOrdem = "CM_COD_RPS_BETHA", .sTabelaCfg = "TAB_CFG_NFSE_BETHA",
                                  .sJanelaCfg = "TFrmCfgNFSeBetha", .sLogStatus = "ALTEROU STATUS NFSE BETHA PARA:"};
    TCtrNFSe ctr(*banco.dm, lista);
    QString mostrado;
    QuandoAbrir<QDialog>([&](QDialog* d) {
        if (auto* w = qobject_cast<TFrmCfgNFSeZv*>(d))
            mostrado = w->CbxPadrao->currentText();
        d->reject();
    });
    banco.msg.respostas = {true};
    ctr.AbreConfiguracao();
    EXPECT_EQ(mostrado, QString::fromUtf8("Padrão Nacional"));
}

// Fortaleza has its provider in the city list; the settings window offers it and the national
// standard, and the shop that chooses the national one issues there.
TEST_F(NFSeNacionalCidadeDaLista, EscolhePadraoNacionalNasConfiguracoes)
{
    TDMPrincipal& dm = *banco.dm;
    {
        TFrmModuloNFSe m(dm, janelas, &banco.msg);
        ASSERT_TRUE(m.CarregarConfiguracoes());
        EXPECT_EQ(m.sProvedor, "issfortaleza");
    }
    ASSERT_TRUE(ConfiguraCertificado(QStringLiteral("CE"))) << banco.msg.Textos().join('\n').toStdString();
    {
        TFrmCfgNFSeZv w(dm);
        ASSERT_EQ(w.CbxPadrao->count(), 2);
        EXPECT_EQ(w.CbxPadrao->itemText(0), QStringLiteral("ISSFortaleza (lista de cidades)"));
        EXPECT_EQ(w.CbxPadrao->itemText(1), QString::fromUtf8("Padrão Nacional"));
        w.CbxPadrao->setCurrentIndex(1);
        banco.msg.respostas = {true, true, true};
        w.BtnSalva->click();
    }
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CM_PADRAO_NAC FROM TAB_CFG_NFSE_ZV")).toString(), "S") << banco.msg.Textos().join('\n').toStdString();
    EXPECT_EQ(FamiliasNFSe::SistemaDaEmpresa(dm), QStringLiteral("ZV"));
    const QStringList t = Emite(kOrdem, {true});
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString() << Caixas(janelas).toStdString();
    ASSERT_EQ(emissor.Notas().size(), 1);
    EXPECT_TRUE(emissor.Notas().first().dps.contains("<cLocEmi>2304400</cLocEmi>"));
    ConfereDocumento(emissor.Notas().first().dps, "DPS", emissor.Notas().first().leiaute, "infDPS");
}

// A shop in a city of a family outside the engine (here Betha's) keeps its city's system until it
// chooses the national standard: the engine's settings offer both, and each choice is the one the
// NFS-e follows.
TEST_F(NFSeNacional, CidadeDeOutraFamiliaEscolheOPadraoNacionalEVolta)
{
    TDMPrincipal& dm = *banco.dm;
    banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, CM_SIS_TMA) "
                             "VALUES (99001, '3537305', 'PENAPOLIS', 'SP', 'N', 'BETHA')"));
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_PADRAO_NAC = 'N'"));
    ASSERT_EQ(FamiliasNFSe::SistemaDaEmpresa(dm), QStringLiteral("BETHA"));
    ASSERT_TRUE(ConfiguraCertificado(QStringLiteral("SP"))) << banco.msg.Textos().join('\n').toStdString();
    ASSERT_EQ(FamiliasNFSe::SistemaDaEmpresa(dm), QStringLiteral("BETHA"));
    const struct {
        int indice;
        const char* sistema;
    } escolhas[] = {{1, "ZV"}, {0, "BETHA"}};
    for (const auto& e : escolhas) {
        SCOPED_TRACE(e.sistema);
        TFrmCfgNFSeZv w(dm);
        ASSERT_EQ(w.CbxPadrao->count(), 2);
        EXPECT_EQ(w.CbxPadrao->itemText(0), QString::fromUtf8("BETHA (sistema do município)"));
        EXPECT_EQ(w.CbxPadrao->itemText(1), QString::fromUtf8("Padrão Nacional"));
        EXPECT_TRUE(w.CbxPadrao->isEnabled());
        w.CbxPadrao->setCurrentIndex(e.indice);
        banco.msg.respostas = {true, true, true};
        w.BtnSalva->click();
        EXPECT_EQ(FamiliasNFSe::SistemaDaEmpresa(dm), QString::fromLatin1(e.sistema)) << banco.msg.Textos().join('\n').toStdString();
    }
}

// Every family's list reaches the national standard: its "Configurações" asks whether to set the
// NFS-e up by it, and opens the engine's settings on yes, the family's own on no.
TEST_F(NFSeNacional, ConfiguracoesDeOutraFamiliaOferecemOPadraoNacional)
{
    static const TListaNFSe lista{.sTabela = "TAB_RPS_BETHA", .sChave = "CM_COD_RPS_BETHA", .sColunaNome = "CM_RAZ_SOC",
                                  .sOrdem = "CM_COD_RPS_BETHA", .sTabelaCfg = "TAB_CFG_NFSE_BETHA",
                                  .sJanelaCfg = "TFrmCfgNFSeBetha", .sLogStatus = "ALTEROU STATUS NFSE BETHA PARA:"};
    for (const bool sim : {true, false}) {
        SCOPED_TRACE(sim);
        TCtrNFSe ctr(*banco.dm, lista);
        QString aberta;
        QuandoAbrir<QDialog>([&](QDialog* d) {
            aberta = QString::fromLatin1(d->metaObject()->className());
            d->reject();
        });
        banco.msg.respostas = {sim};
        ctr.AbreConfiguracao();
        EXPECT_EQ(aberta, sim ? QStringLiteral("TFrmCfgNFSeZv") : QStringLiteral("TFrmCfgNFSeBetha"));
    }
}

// A city outside the list gets the national standard only, whose DPS series is digits: the
// settings refuse another before it is saved.
TEST_F(NFSeNacional, ForaDaListaSoTemOPadraoNacional)
{
    {
        TFrmCfgNFSeZv w(*banco.dm);
        ASSERT_EQ(w.CbxPadrao->count(), 1);
        EXPECT_EQ(w.CbxPadrao->itemText(0), QString::fromUtf8("Padrão Nacional"));
        EXPECT_FALSE(w.CbxPadrao->isEnabled());
    }
    for (const char* serie : {"A1", "123456", "12"}) {
        SCOPED_TRACE(serie);
        TCfgNFSeZv c(*banco.dm, &banco.msg);
        c.Abre();
        c.DefineCertificado(FixturaEmissao::SerieCertificado(), QStringLiteral("01/01/2026"),
                            banco.dm->DataServidor().addYears(1).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("AC TESTE"),
                            FixturaEmissao::SerieCertificado());
        c.Define(QStringLiteral("CM_TIP_CERT"), QStringLiteral("A1"));
        c.Define(QStringLiteral("CM_UF"), QStringLiteral("SP"));
        c.Define(QStringLiteral("CM_SENHA_CERT"), QString::fromUtf8(PkiFiscal().senha));
        c.Define(QStringLiteral("CM_SER_IE"), QString::fromLatin1(serie));
        banco.msg.ditas.clear();
        const bool digitos = QByteArray(serie) == "12";
        EXPECT_EQ(c.Posta(), digitos) << banco.msg.Textos().join('\n').toStdString();
        EXPECT_EQ(banco.msg.Textos().contains(QString::fromUtf8("No padrão nacional da NFS-e a série do RPS tem de 1 a 5 algarismos.")), !digitos);
    }
}

// The services' class and the emitter's host of the national standard are set in the settings
// window: a class that is not six digits or not in the shipped table of classes, or a host that is
// no http(s) address, is refused naming it, nothing written; the class saved is the settings row's
// (every station's), the host this installation's, and the DPS carries the class with its CST.
TEST_F(NFSeNacional, ClasseEEmissorDaJanelaDeConfiguracoes)
{
    TDMPrincipal& dm = *banco.dm;
    ASSERT_TRUE(ConfiguraCertificado(QStringLiteral("SP"))) << banco.msg.Textos().join('\n').toStdString();
    // The host only the window gives.
    Instalacao::GravaConfig(QLatin1String(TCfgNFSeZv::kHostNacionalHomologacao), QString());
    const auto salva = [&](const QString& classe, const QString& host) {
        TFrmCfgNFSeZv w(dm);
        DigitaEm(w.EdtClassTrib, classe);
        DigitaEm(w.EdtHostNacHomologacao, host);
        banco.msg.ditas.clear();
        banco.msg.respostas = {true, true, true};
        w.BtnSalva->click();
        return banco.msg.Textos().join('\n');
    };
    const auto classeGravada = [&] { return banco.Valor(QStringLiteral("SELECT CM_CLASS_TRIB_NAC FROM TAB_CFG_NFSE_ZV")).toString(); };
    const struct {
        const char* classe;
        const char* host;
        const char* aviso;
    } recusas[] = {
        {"20003", "", "(cClassTrib) da NFS-e nacional tem 6 algarismos"},
        {"20003X", "", "(cClassTrib) da NFS-e nacional tem 6 algarismos"},
        // Seven digits are not cut to six.
        {"2000351", "", "(cClassTrib) da NFS-e nacional tem 6 algarismos"},
        // Six digits the shipped table lacks: refused as the ICMS set-up refuses it.
        {"999999", "", "(cClassTrib) 999999 não está na tabela de classificações"},
        {"200035", "127.0.0.1:443", "deve ser como https://servidor:porta"},
        {"200035", "ftp://127.0.0.1:21", "deve ser como https://servidor:porta"},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(std::string(r.classe) + " " + r.host);
        EXPECT_TRUE(salva(QString::fromLatin1(r.classe), QString::fromLatin1(r.host)).contains(QString::fromUtf8(r.aviso)))
            << banco.msg.Textos().join('\n').toStdString();
        EXPECT_EQ(classeGravada(), QString());
        EXPECT_EQ(Instalacao::Config(QLatin1String(TCfgNFSeZv::kHostNacionalHomologacao)).toString(), QString());
    }
    const QString aviso = salva(QStringLiteral("200035"), emissor.Host());
    EXPECT_EQ(classeGravada(), QStringLiteral("200035")) << aviso.toStdString();
    EXPECT_EQ(Instalacao::Config(QStringLiteral("NFSe/Nacional/cClassTrib")).toString(), QString());
    EXPECT_EQ(Instalacao::Config(QLatin1String(TCfgNFSeZv::kHostNacionalHomologacao)).toString(), emissor.Host());
    {
        TFrmCfgNFSeZv w(dm);
        EXPECT_EQ(w.EdtClassTrib->text(), QStringLiteral("200035"));
        EXPECT_EQ(w.EdtHostNacHomologacao->text(), emissor.Host());
        EXPECT_EQ(w.EdtHostNacProducao->text(), QString());
    }
    const QStringList t = Emite(kOrdem, {true});
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString() << Caixas(janelas).toStdString()
                                                                 << emissor.Recusas().join('\n').toStdString();
    ASSERT_EQ(emissor.Notas().size(), 1);
    // Written in 2027 in the restricted production's layout of the 2026-11-24 package: the class
    // stands in trib itself, as from 2026-10-20.
    EXPECT_TRUE(emissor.Notas().first().dps.contains("<trib><CST>200</CST><cClassTrib>200035</cClassTrib>"))
        << emissor.Notas().first().dps.toStdString();
}

// The codes an older version kept in one station's Instalacao.ini move into the settings row at
// that station's first read, and leave its file; the row's value, once there, stands over
// another station's file; every station's DPS then carries the same class and indicator.
TEST_F(NFSeNacional, CodigosDaEstacaoVaoParaAsConfiguracoes)
{
    TDMPrincipal& dm = *banco.dm;
    ASSERT_TRUE(ConfiguraCertificado(QStringLiteral("SP"))) << banco.msg.Textos().join('\n').toStdString();
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_CLASS_TRIB_NAC = NULL, CM_IND_OP_NAC = NULL, CM_CST_NAC = NULL"));
    Instalacao::GravaConfig(QStringLiteral("NFSe/Nacional/cClassTrib"), QStringLiteral("200035"));
    Instalacao::GravaConfig(QStringLiteral("NFSe/Nacional/CST"), QStringLiteral("200"));
    Instalacao::GravaConfig(QStringLiteral("NFSe/Nacional/cIndOp"), QStringLiteral("100301"));
    const TConfigNFSeZv c = CarregaConfigNFSeZv(dm.DBAUTO());
    EXPECT_EQ(c.sClassTribNac, QStringLiteral("200035"));
    EXPECT_EQ(c.sCstNac, QStringLiteral("200"));
    const QVariantMap linha = banco.Linha(QStringLiteral("SELECT CM_CLASS_TRIB_NAC, CM_CST_NAC, CM_IND_OP_NAC FROM TAB_CFG_NFSE_ZV"));
    EXPECT_EQ(linha.value("CM_CLASS_TRIB_NAC").toString(), "200035");
    EXPECT_EQ(linha.value("CM_CST_NAC").toString(), "200");
    EXPECT_EQ(linha.value("CM_IND_OP_NAC").toString(), "100301");
    for (const char* chave : {"NFSe/Nacional/cClassTrib", "NFSe/Nacional/CST", "NFSe/Nacional/cIndOp"})
        EXPECT_FALSE(Instalacao::Config(QLatin1String(chave)).isValid()) << chave;
    // Another station's older file, read after the row has its class: the row's stands.
    Instalacao::GravaConfig(QStringLiteral("NFSe/Nacional/cClassTrib"), QStringLiteral("000001"));
    EXPECT_EQ(CarregaConfigNFSeZv(dm.DBAUTO()).sClassTribNac, QStringLiteral("200035"));
    EXPECT_FALSE(Instalacao::Config(QStringLiteral("NFSe/Nacional/cClassTrib")).isValid());
    Emite(kOrdem, {true});
    ASSERT_EQ(emissor.Notas().size(), 1) << Caixas(janelas).toStdString() << emissor.Recusas().join('\n').toStdString();
    EXPECT_TRUE(emissor.Notas().first().dps.contains("<cIndOp>100301</cIndOp>")) << emissor.Notas().first().dps.toStdString();
    EXPECT_TRUE(emissor.Notas().first().dps.contains("<trib><CST>200</CST><cClassTrib>200035</cClassTrib>"))
        << emissor.Notas().first().dps.toStdString();
}

// NFSe/PastaTeste names the folder of a technician's copies: the national send leaves there the
// signed DPS as it went and the note that came, and the cancellation its signed request; never
// the certificate's password.
TEST_F(NFSeNacional, CopiasDaTrocaNaPastaTeste)
{
    QTemporaryDir copias;
    Instalacao::GravaConfig(QStringLiteral("NFSe/PastaTeste"), copias.path());
    Emite(kOrdem, {true});
    ASSERT_EQ(emissor.Notas().size(), 1) << Caixas(janelas).toStdString();
    const TEmissorNacional::Nota n = emissor.Notas().first();
    const auto le = [&](const QString& nome) {
        QFile f(QDir(copias.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(le(QString::fromLatin1(n.idDps) + QStringLiteral("-dps.xml")), n.dps);
    EXPECT_EQ(le(QString::fromLatin1(n.idDps) + QStringLiteral("-retorno.json")), n.xml);
    TFrmModuloNFSe m(*banco.dm, janelas, &banco.msg);
    ASSERT_TRUE(m.CarregarConfiguracoes());
    const int rps = Rps(kOrdem).value("CM_COD_RPS_ZV").toInt();
    ASSERT_EQ(m.CancelarNFSe(rps, 1, QStringLiteral("ERRO NA DESCRICAO DO SERVICO")), "CA") << Caixas(janelas).toStdString();
    ASSERT_EQ(emissor.Notas().first().eventos.size(), 1);
    EXPECT_EQ(le(QStringLiteral("PRE") + QString::fromLatin1(n.chave) + QStringLiteral("101101001-evento.xml")),
              emissor.Notas().first().eventos.first());
    const QStringList arquivos = QDir(copias.path()).entryList(QDir::Files);
    EXPECT_EQ(arquivos.size(), 3) << arquivos.join(QLatin1Char(' ')).toStdString();
    for (const QString& a : arquivos)
        EXPECT_FALSE(le(a).contains(PkiFiscal().senha)) << a.toStdString();
}

// A reply that never came leaves the RPS sent; the next "Emitir" asks the emitter by the DPS's id
// and records the note it generated, never posting the DPS again. A sent DPS the emitter never
// got is posted again, once.
TEST_F(NFSeNacional, RespostaPerdidaTerminaComUmaNota)
{
    const struct {
        const char* nome;
        int os;
        bool bChegou; // the emitter got the DPS (its reply held)
    } casos[] = {{"resposta segurada", kOrdem, true}, {"DPS que nunca chegou", kOrdem2, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int notas = int(emissor.Notas().size());
        if (c.bChegou) {
            emissor.Segura(1);
            const QStringList t = Emite(c.os, {true});
            ASSERT_EQ(Rps(c.os).value("CM_SITU_RPS").toString(), "EV") << t.join('\n').toStdString();
            EXPECT_TRUE(t.join('\n').contains(DesfechoEnvioNFSe::kSemResposta)) << t.join('\n').toStdString();
            EXPECT_EQ(emissor.Notas().size(), notas + 1);
        } else {
            TPrepNFSeZv prep(*banco.dm, janelas, &banco.msg);
            ASSERT_TRUE(prep.PreparaOrdem(c.os) && prep.Abre() > 0);
            banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'EV', CM_NUM_RPS = '77', CM_DAT_EMI = CURRENT_DATE - 1, "
                                     "CM_HOR_EMI = '08:00:00' WHERE CM_COD_OS = ?"),
                      {c.os});
        }
        const QStringList t = Emite(c.os, {true}); // none found: "Deseja EMITIR essa NFS-e agora?"
        const QVariantMap r = Rps(c.os);
        ASSERT_EQ(r.value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString() << Caixas(janelas).toStdString();
        ASSERT_EQ(emissor.Notas().size(), notas + 1);
        const TEmissorNacional::Nota n = emissor.Notas().last();
        EXPECT_EQ(r.value("CM_NUM_PROT").toString(), QString::fromLatin1(n.chave));
        EXPECT_EQ(emissor.EnviosDoDps(n.idDps), 1);
        EXPECT_EQ(Pedidos("HEAD", "/dps/" + n.idDps), 1);
        EXPECT_EQ(Pedidos("GET", "/dps/" + n.idDps), c.bChegou ? 1 : 0);
    }
    EXPECT_TRUE(emissor.Recusas().isEmpty()) << emissor.Recusas().join('\n').toStdString();
}

// "Substituir NFS-e": the order's new RPS names the note it replaces; issued, the emitter
// registers the substitution and the old row is cancelled with the key that replaced it.
TEST_F(NFSeNacional, SubstituiPelaListaEEmitePelaOrdem)
{
    TDMPrincipal& dm = *banco.dm;
    Emite(kOrdem, {true});
    const QVariantMap antiga = Rps(kOrdem);
    ASSERT_EQ(antiga.value("CM_SITU_RPS").toString(), "EM");
    {
        TFrmCtrNFSeZv w(dm, nullptr, &janelas);
        w.Filtra();
        w.Ctr.PedeTexto = [](const QString&, const QString&, QString& v) {
            v = QString::fromUtf8("Valor dos serviços corrigido pelo cliente");
            return true;
        };
        w.AcaoSubstituir->trigger();
    }
    const QVariantMap nova = Rps(kOrdem);
    ASSERT_NE(nova.value("CM_COD_RPS_ZV"), antiga.value("CM_COD_RPS_ZV")) << banco.msg.Textos().join('\n').toStdString();
    EXPECT_EQ(nova.value("CM_SITU_RPS").toString(), "PR");
    EXPECT_EQ(nova.value("CM_CHAVE_SUBST").toString(), antiga.value("CM_NUM_PROT").toString());
    const QStringList t = Emite(kOrdem, {true});
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString() << Caixas(janelas).toStdString();
    ASSERT_EQ(emissor.Notas().size(), 2);
    const TEmissorNacional::Nota n = emissor.Notas().last();
    EXPECT_TRUE(n.dps.contains("<subst><chSubstda>" + antiga.value("CM_NUM_PROT").toString().toLatin1() + "</chSubstda><cMotivo>99</cMotivo>"));
    ConfereDocumento(n.dps, "DPS", n.leiaute, "infDPS");
    EXPECT_EQ(emissor.Notas().first().substituidaPor, n.chave);
    const QVariantMap velha = banco.Linha(QStringLiteral("SELECT * FROM TAB_RPS_ZV WHERE CM_COD_RPS_ZV = ?"), {antiga.value("CM_COD_RPS_ZV")});
    EXPECT_EQ(velha.value("CM_SITU_RPS").toString(), "CA");
    EXPECT_EQ(velha.value("CM_SUBST_POR").toString(), QString::fromLatin1(n.chave));
    EXPECT_TRUE(Danfse(velha.value("CM_COD_RPS_ZV").toInt()).contains(QString::fromUtf8("SUBSTITUÍDA")));
    EXPECT_FALSE(Danfse(Rps(kOrdem).value("CM_COD_RPS_ZV").toInt()).contains(QString::fromUtf8("SUBSTITUÍDA")));
}

// What the emitter would refuse is stopped before it goes, and told: a cancellation of a row
// without the emitter's key, or whose reason is under 15 characters; a substitution whose reason
// is short, or of a note another RPS already replaces (the pending one is kept, no other made).
TEST_F(NFSeNacional, CancelamentoESubstituicaoRecusadosAntesDoEnvio)
{
    TDMPrincipal& dm = *banco.dm;
    Emite(kOrdem, {true});
    const QVariantMap emitida = Rps(kOrdem);
    ASSERT_EQ(emitida.value("CM_SITU_RPS").toString(), "EM");
    const int rps = emitida.value("CM_COD_RPS_ZV").toInt();
    TFrmModuloNFSe m(dm, janelas, &banco.msg);
    ASSERT_TRUE(m.CarregarConfiguracoes());
    const auto avisos = [&] { return banco.msg.Textos().join('\n'); };
    banco.msg.ditas.clear();
    EXPECT_EQ(m.CancelarNFSe(rps, 1, QStringLiteral("ERRO  CURTO    ")), QString());
    EXPECT_TRUE(avisos().contains(QString::fromUtf8("motivo do cancelamento com pelo menos 15 caracteres"))) << avisos().toStdString();
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_NUM_PROT = NULL WHERE CM_COD_RPS_ZV = ?"), {rps});
    banco.msg.ditas.clear();
    EXPECT_EQ(m.CancelarNFSe(rps, 1, QStringLiteral("ERRO NA DESCRICAO DO SERVICO")), QString());
    EXPECT_TRUE(avisos().contains(QString::fromUtf8("não tem a chave de acesso do emissor nacional"))) << avisos().toStdString();
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_NUM_PROT = ? WHERE CM_COD_RPS_ZV = ?"), {emitida.value("CM_NUM_PROT"), rps});
    EXPECT_EQ(Pedidos("POST", "/eventos"), 0);

    const auto substitui = [&](const QString& motivo) {
        TFrmCtrNFSeZv w(dm, nullptr, &janelas);
        w.Filtra();
        w.Ctr.PedeTexto = [motivo](const QString&, const QString&, QString& v) {
            v = motivo;
            return true;
        };
        banco.msg.ditas.clear();
        w.AcaoSubstituir->trigger();
    };
    const auto linhas = [&] { return banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_RPS_ZV WHERE CM_COD_OS = ?"), {kOrdem}).toInt(); };
    const int antes = linhas();
    substitui(QStringLiteral("CURTO"));
    EXPECT_TRUE(avisos().contains(QString::fromUtf8("motivo da substituição com pelo menos 15 caracteres"))) << avisos().toStdString();
    EXPECT_EQ(linhas(), antes);
    ASSERT_NE(m.Nacional(), nullptr);
    const int pendente = m.Nacional()->NovoSubstituto(rps, QStringLiteral("99"), QStringLiteral("VALOR DOS SERVICOS CORRIGIDO"));
    ASSERT_GT(pendente, 0) << avisos().toStdString();
    banco.msg.ditas.clear();
    EXPECT_EQ(m.Nacional()->NovoSubstituto(rps, QStringLiteral("99"), QStringLiteral("OUTRA CORRECAO DO VALOR")), pendente);
    EXPECT_TRUE(avisos().contains(QString::fromUtf8("Já existe um RPS que substitui essa NFS-e"))) << avisos().toStdString();
    EXPECT_EQ(linhas(), antes + 1);
    banco.msg.ditas.clear();
    EXPECT_EQ(m.Nacional()->NovoSubstituto(pendente, QStringLiteral("99"), QStringLiteral("SUBSTITUI UM RPS PREPARADO")), -1);
    EXPECT_TRUE(avisos().contains(QString::fromUtf8("Só uma NFS-e nacional emitida pode ser substituída"))) << avisos().toStdString();
    EXPECT_EQ(linhas(), antes + 1);
    EXPECT_EQ(emissor.Notas().size(), 1);
}

// The IBSCBS group follows the competence and the regime: from 2026-10-01 (regular) and
// 2027-01-01 (Simples, CRT 1). The layout follows the day the DPS goes: today the restricted
// production validates only the 2026-10-20 package, versao 1.01 with or without the group. A DPS
// written without the group in 2027 is refused, and the refusal is told as it came.
TEST_F(NFSeNacional, LeiauteSegueDataERegime)
{
    const struct {
        int os, crt;
        QDate dia;
        bool bIbsCbs;
    } casos[] = {{kOrdem, 3, QDate(2026, 9, 30), false},
                 {kOrdem2, 3, QDate(2026, 10, 1), true},
                 {12, 1, QDate(2026, 12, 31), false},
                 {13, 1, QDate(2027, 1, 1), true}};
    int numero = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dia.toString(Qt::ISODate).toStdString() + " CRT " + std::to_string(c.crt));
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_REG_TRI = ?"), {c.crt});
        TPrepNFSeZv prep(*banco.dm, janelas, &banco.msg);
        ASSERT_TRUE(prep.PreparaOrdem(c.os) && prep.Abre() > 0);
        banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_NUM_RPS = ?, CM_DAT_EMI = ?, CM_HOR_EMI = '10:00:00' WHERE CM_COD_OS = ?"),
                  {QString::number(++numero), c.dia, c.os});
        prep.CarregaModuloNFSE();
        ASSERT_NE(prep.Modulo().Nacional(), nullptr);
        const bool ok = prep.Modulo().EnviarRPS(prep.CodRps(), true);
        ASSERT_TRUE(ok) << Caixas(janelas).toStdString() << emissor.Recusas().join('\n').toStdString();
        const TEmissorNacional::Nota n = emissor.Notas().last();
        EXPECT_EQ(n.versao, "1.01");
        EXPECT_EQ(n.leiaute, zvnfs::Nacional::kLeiaute20261124);
        EXPECT_EQ(n.dps.contains("<IBSCBS>"), c.bIbsCbs);
        EXPECT_TRUE(n.dps.contains("<tpEmit>1</tpEmit><finNFSe>0</finNFSe><cLocEmi>")) << n.dps.toStdString();
        ConfereDocumento(n.dps, "DPS", n.leiaute, "infDPS");
        EXPECT_EQ(Rps(c.os).value("CM_SITU_RPS").toString(), "EM");
    }

    TPrepNFSeZv prep(*banco.dm, janelas, &banco.msg);
    ASSERT_TRUE(prep.PreparaOrdem(14) && prep.Abre() > 0);
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_NUM_RPS = '300', CM_DAT_EMI = ?, CM_HOR_EMI = '10:00:00' WHERE CM_COD_OS = 14"),
              {QDate(2027, 1, 1)});
    prep.CarregaModuloNFSE();
    TNacionalNFSe& nac = *prep.Modulo().Nacional();
    // The group's class and its CST from the shipped table; the rates are the emitter's.
    const zvnfs::Nacional::TDps de2027 = nac.Dps(prep.CodRps(), true);
    EXPECT_EQ(de2027.ibsCbs.sClassTrib, QStringLiteral("000001"));
    EXPECT_EQ(de2027.ibsCbs.sCst, QStringLiteral("000"));
    zvnfs::Nacional::TDps semGrupo = nac.Dps(prep.CodRps(), true);
    semGrupo.bIbsCbs = false;
    const zvnfs::Nacional::TResposta r = Posta(nac.DpsAssinado(semGrupo));
    EXPECT_EQ(r.iStatus, 400);
    ASSERT_EQ(r.erros.size(), 1);
    EXPECT_EQ(r.erros[0].sCodigo, "E0890");
    EXPECT_TRUE(r.Texto().startsWith(QString::fromUtf8("E0890 - A partir de 01/01/2027 a DPS deve ser informada no leiaute 1.01"))) << r.Texto().toStdString();
}

// Each environment validates one layout a day, from the calendar's dates: the restricted
// production the 2026-10-20 package from that day and the 2026-11-24 one from that day, the
// production the 2026-10-20 package from 2026-12-01; the others are refused with E1235. The
// layout the program writes for a day is the one its emitter takes.
TEST_F(NFSeNacional, LeiauteDoAmbienteEDoDia)
{
    TPrepNFSeZv prep(*banco.dm, janelas, &banco.msg);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem) && prep.Abre() > 0);
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_NUM_RPS = '500', CM_DAT_EMI = ?, CM_HOR_EMI = '10:00:00' WHERE CM_COD_OS = ?"),
              {QDate(2026, 10, 15), kOrdem});
    prep.CarregaModuloNFSE();
    TNacionalNFSe& nac = *prep.Modulo().Nacional();
    const struct {
        int ambiente;
        QDate dia;
        const char* leiaute; // what the emitter takes that day
    } casos[] = {{2, QDate(2026, 10, 19), zvnfs::Nacional::kLeiaute101}, {2, QDate(2026, 10, 20), zvnfs::Nacional::kLeiauteNt009},
                 {2, QDate(2026, 11, 23), zvnfs::Nacional::kLeiauteNt009},   {2, QDate(2026, 11, 24), zvnfs::Nacional::kLeiaute20261124},
                 {2, QDate(2027, 1, 2), zvnfs::Nacional::kLeiaute20261124},  {1, QDate(2026, 11, 30), zvnfs::Nacional::kLeiaute101},
                 {1, QDate(2026, 12, 1), zvnfs::Nacional::kLeiauteNt009},    {1, QDate(2027, 1, 2), zvnfs::Nacional::kLeiauteNt009}};
    qint64 numero = 500;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ambiente) + " " + c.dia.toString(Qt::ISODate).toStdString());
        emissor.Ambiente(c.ambiente, c.dia);
        EXPECT_EQ(zvnfs::Nacional::LeiauteDps(c.dia, c.ambiente, true), QLatin1String(c.leiaute));
        for (const char* escrito : {zvnfs::Nacional::kLeiaute101, zvnfs::Nacional::kLeiauteNt009, zvnfs::Nacional::kLeiaute20261124}) {
            SCOPED_TRACE(escrito);
            zvnfs::Nacional::TDps d = nac.Dps(prep.CodRps(), true);
            d.iAmbiente = c.ambiente;
            d.iNumero = ++numero;
            d.sLeiaute = QLatin1String(escrito);
            const int antes = int(emissor.Notas().size());
            const zvnfs::Nacional::TResposta r = Posta(nac.DpsAssinado(d));
            if (QByteArray(escrito) == c.leiaute) {
                EXPECT_EQ(r.iStatus, 201) << r.Texto().toStdString();
                ASSERT_EQ(emissor.Notas().size(), antes + 1);
                EXPECT_EQ(emissor.Notas().last().leiaute, c.leiaute);
                ConfereDocumento(emissor.Notas().last().dps, "DPS", c.leiaute, "infDPS");
            } else {
                EXPECT_EQ(r.iStatus, 400);
                ASSERT_EQ(r.erros.size(), 1);
                EXPECT_EQ(r.erros[0].sCodigo, "E1235");
                EXPECT_TRUE(r.erros[0].sDescricao.startsWith(QStringLiteral("Falha no esquema XML do DF-e"))) << r.Texto().toStdString();
                EXPECT_EQ(emissor.Notas().size(), antes);
            }
        }
    }
}

// The emitter's refusals reach the user code by code; a client without a certificate is refused
// at the handshake.
TEST_F(NFSeNacional, RecusasContadasEClienteSemCertificado)
{
    Emite(kOrdem, {true});
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM");
    const QString desconhecida = QStringLiteral("35373052211222333000181000000000099927010000000001");
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_NUM_PROT = ? WHERE CM_COD_OS = ?"), {desconhecida, kOrdem});
    TFrmModuloNFSe m(*banco.dm, janelas, &banco.msg);
    ASSERT_TRUE(m.CarregarConfiguracoes());
    janelas.retornos.clear();
    EXPECT_EQ(m.ConsultaNFSe(Rps(kOrdem).value("CM_COD_RPS_ZV").toInt()), "ERRO");
    EXPECT_TRUE(Caixas(janelas).contains(QString::fromUtf8("Código do Erro: E1803"))) << Caixas(janelas).toStdString();
    EXPECT_TRUE(Caixas(janelas).contains(QString::fromUtf8("NFS-e não encontrada"))) << Caixas(janelas).toStdString();
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM");

    TDFeSSL semCertificado;
    semCertificado.UseCertificateHTTP = false;
    semCertificado.ArquivoCertificadosConfiaveis = PkiFiscal().caPem;
    const int antes = emissor.Servidor().FalhasTls();
    zvnfs::Nacional::TClienteNFSeNacional cliente(semCertificado, zvnfs::Nacional::TClienteNFSeNacional::Base(false, emissor.Host()));
    EXPECT_ANY_THROW(cliente.Nota(desconhecida));
    EXPECT_GT(emissor.Servidor().EsperaFalhasTls(antes), antes);
}

// The approximate taxes by the issuer's regime: a shop outside the Simples gives the three
// spheres' percentages (the ISSQN's rate the municipal one), a ME/EPP the percentage of its
// Simples rate, the MEI none; the emitter takes each, and refuses the "none given" of the others.
TEST_F(NFSeNacional, TributosAproximadosPorRegime)
{
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_POR_CNT_TRIB = 16.45, CM_ALQ_ISS = 5"));
    const struct {
        int os, crt;
        const char* totTrib;
        const char* recusaSemValor; // the code the emitter refuses indTotTrib with (empty: takes it)
    } casos[] = {{kOrdem, 3, "<totTrib><pTotTrib><pTotTribFed>11.45</pTotTribFed><pTotTribEst>0.00</pTotTribEst><pTotTribMun>5.00</pTotTribMun></pTotTrib></totTrib>", "E0713"},
                 {kOrdem2, 1, "<totTrib><pTotTribSN>16.45</pTotTribSN></totTrib>", "E0712"},
                 {12, 4, "<totTrib><indTotTrib>0</indTotTrib></totTrib>", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE("CRT " + std::to_string(c.crt));
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_REG_TRI = ?"), {c.crt});
        const TEmissorNacional::Nota n = Emitida(c.os);
        EXPECT_TRUE(n.dps.contains(c.totTrib)) << n.dps.toStdString();
        if (!*c.recusaSemValor)
            continue;
        // The same DPS saying it gives no value, as the program wrote it for every regime before.
        auto prep = Prepara(13 + (c.crt == 1 ? 1 : 0), QString::number(700 + c.crt));
        zvnfs::Nacional::TDps d = prep->Modulo().Nacional()->Dps(prep->CodRps(), true);
        QByteArray xml = zvnfs::Nacional::Dps(d);
        xml.replace(QByteArray(c.totTrib), "<totTrib><indTotTrib>0</indTotTrib></totTrib>");
        ASSERT_TRUE(xml.contains("<indTotTrib>0</indTotTrib>")) << xml.toStdString();
        const zvnfs::Nacional::TResposta r = Posta(Ssl().Assinar(xml, QStringLiteral("DPS"), QStringLiteral("infDPS")));
        EXPECT_EQ(r.iStatus, 400);
        ASSERT_EQ(r.erros.size(), 1) << r.Texto().toStdString();
        EXPECT_EQ(r.erros[0].sCodigo, QLatin1String(c.recusaSemValor)) << r.Texto().toStdString();
    }
}

// A customer abroad (state "EX", a country, its country's tax number where the CPF/CNPJ goes) is
// the note's taker, with its tax number; one without a tax number is refused before anything
// goes, naming what is missing, not issued without a taker.
TEST_F(NFSeNacional, TomadorDoExterior)
{
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_UF_CLI = 'EX', CM_COD_PAIS = '02496', CM_CNPJ_CLI = 'P1234567', CM_CEP_CLI = '10001', "
                             "CM_COD_MUN = '9999999', CM_CID_CLI = 'NEW YORK' WHERE CM_COD_CLI = ?"),
              {FixturaNFe::kClienteOrdem});
    const TEmissorNacional::Nota n = Emitida(kOrdem);
    ASSERT_FALSE(n.dps.isEmpty());
    EXPECT_TRUE(n.dps.contains("<toma><NIF>P1234567</NIF><xNome>")) << n.dps.toStdString();
    EXPECT_FALSE(n.dps.contains("<endNac>")) << n.dps.toStdString();
    ConfereDocumento(n.dps, "DPS", n.leiaute, "infDPS");
    const QString danfse = Danfse(Rps(kOrdem).value("CM_COD_RPS_ZV").toInt());
    EXPECT_TRUE(danfse.contains(QStringLiteral("NIF (exterior)")) && danfse.contains(QStringLiteral("P1234567"))) << danfse.toStdString();

    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = NULL WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    const int postados = int(emissor.Postados().size());
    const QString avisos = Emite(kOrdem2, {true}).join('\n') + Caixas(janelas);
    EXPECT_TRUE(avisos.contains(QString::fromUtf8("O tomador do exterior não tem o NIF"))) << avisos.toStdString();
    EXPECT_NE(Rps(kOrdem2).value("CM_SITU_RPS").toString(), "EM");
    EXPECT_EQ(emissor.Postados().size(), postados);
}

// A customer abroad registered in the customer window: state "EX", a country of the ISO list, the
// tax number typed as its country writes it (or the reason there is none), the postal code, city
// and province abroad; saved, it needs no Brazilian municipality, and the order's DPS names the
// taker by that NIF (or cNaoNIF) and its address abroad by the country's letters, valid against
// the shipped types.
TEST_F(NFSeNacional, TomadorDoExteriorPelaJanelaDoCliente)
{
    const struct {
        int os;
        const char* nif;     // typed in the CNPJ/CPF box
        const char* motivo;  // the reason chosen, "" none
        const char* toma;    // how the DPS names the taker
    } casos[] = {
        {kOrdem, "P-1234 567", "", "<toma><NIF>P-1234 567</NIF><xNome>"},
        {kOrdem2, "", "1", "<toma><cNaoNIF>1</cNaoNIF><xNome>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nif);
        TFrmNovoCadcli frm(*banco.dm);
        frm.AbreEm(FixturaNFe::kClienteOrdem);
        frm.show();
        QCoreApplication::processEvents();
        auto escolhe = [&](const char* nome, const QString& dado) { Escolhe(frm, nome, dado); };
        auto digita = [&](const char* nome, const QString& texto) { Digita(frm, nome, texto); };
        escolhe("CmbUF", QStringLiteral("EX"));
        escolhe("CmbPaisIso", QStringLiteral("US"));
        if (*c.motivo)
            escolhe("CmbNaoNif", QString::fromLatin1(c.motivo));
        digita("wwDbedtcpfcli", QString::fromLatin1(c.nif));
        EXPECT_EQ(frm.findChild<QLineEdit*>(QStringLiteral("wwDbedtcpfcli"))->text(), QString::fromLatin1(c.nif));
        // the box takes a tax number of the layout's 40 characters
        EXPECT_GE(frm.findChild<QLineEdit*>(QStringLiteral("wwDbedtcpfcli"))->maxLength(), 40);
        digita("EdtCep", QStringLiteral("NY 10001"));
        digita("EdtLogradouro", QStringLiteral("FIFTH AVENUE"));
        digita("EdtCidExt", QStringLiteral("NEW YORK"));
        digita("EdtEstExt", QStringLiteral("NEW YORK STATE"));
        Guarda(frm, QStringLiteral("cliente_exterior_") + QString::fromLatin1(*c.motivo ? c.motivo : "nif"));
        QTest::keyClick(&frm, Qt::Key_F7);
        ASSERT_TRUE(frm.Cadastro.Navegando()) << banco.msg.Textos().join(QLatin1Char('|')).toStdString();
        frm.close();

        const TEmissorNacional::Nota n = Emitida(c.os);
        ASSERT_FALSE(n.dps.isEmpty());
        ConfereDocumento(n.dps, "DPS", n.leiaute, "infDPS");
        EXPECT_TRUE(n.dps.contains(c.toma)) << n.dps.toStdString();
        EXPECT_TRUE(n.dps.contains("<endExt><cPais>US</cPais><cEndPost>NY 10001</cEndPost><xCidade>NEW YORK</xCidade>"
                                   "<xEstProvReg>NEW YORK STATE</xEstProvReg></endExt>"))
            << n.dps.toStdString();
        EXPECT_FALSE(n.dps.contains("<endNac>")) << n.dps.toStdString();
    }
}

// The insurer abroad as the customer abroad: its register's window offers the state "EX", the
// country's letters, city and province, and takes a tax number of the layout's 40 characters as
// typed in its CNPJ box (no CNPJ mask, no CNPJ check); an order whose taker is that insurer goes
// to the national DPS with NIF (or the reason for none) and the address abroad, valid against the
// shipped types, and nothing is withheld from a taker abroad.
TEST_F(NFSeNacional, SeguradoraDoExteriorPelaJanelaDaSeguradora)
{
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_ALQ_IR = 1.5, CM_ALQ_CSLL = 1"));
    const QString nif = QStringLiteral("GB-123 456 789-ABCDEFGHIJKLMNOPQRSTUVWXY");
    ASSERT_EQ(nif.size(), 40);
    const struct {
        int os;
        QString nif;        // typed in the CNPJ box
        const char* motivo; // the reason chosen, "" none
        QByteArray toma;    // how the DPS names the taker
    } casos[] = {
        {kOrdem, nif, "", "<toma><NIF>" + nif.toUtf8() + "</NIF><xNome>SEGURADORA ALFA S.A.</xNome>"},
        {kOrdem2, QString(), "2", "<toma><cNaoNIF>2</cNaoNIF><xNome>SEGURADORA ALFA S.A.</xNome>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nif.toStdString());
        TFrmCadSeg frm(*banco.dm);
        frm.iCodSelSeg = FixturaNFe::kSeguradoraOrdem;
        frm.show();
        QCoreApplication::processEvents();
        auto escolhe = [&](const char* nome, const QString& dado) { Escolhe(frm, nome, dado); };
        auto digita = [&](const char* nome, const QString& texto) { Digita(frm, nome, texto); };
        // the boxes abroad are hidden in Brazil (the first case starts there)
        if (c.os == kOrdem)
            EXPECT_FALSE(frm.Exterior.CmbPaisIso->isVisible());
        escolhe("CmbUF", QStringLiteral("EX"));
        EXPECT_TRUE(frm.Exterior.CmbPaisIso->isVisible());
        escolhe("CmbPaisIso", QStringLiteral("GB"));
        escolhe("CmbNaoNif", QString::fromLatin1(c.motivo));
        digita("EdtCNPJ", c.nif);
        EXPECT_EQ(frm.EdtCNPJ->text(), c.nif);
        digita("EdtCEP", QStringLiteral("SW1A 1AA"));
        digita("EdtEnd", QStringLiteral("DOWNING STREET"));
        digita("EdtNum", QStringLiteral("10"));
        digita("EdtBairro", QStringLiteral("WESTMINSTER"));
        digita("EdtCidExt", QStringLiteral("LONDON"));
        digita("EdtEstExt", QStringLiteral("GREATER LONDON"));
        Guarda(frm, QStringLiteral("seguradora_exterior_") + QString::fromLatin1(*c.motivo ? c.motivo : "nif"));
        QTest::keyClick(&frm, Qt::Key_F7);
        EXPECT_FALSE(frm.Seguradora.Cadastro().Pendente()) << banco.msg.Textos().join(QLatin1Char('|')).toStdString();
        frm.close();
        const QVariantMap seg = banco.Linha(QStringLiteral("SELECT * FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"), {FixturaNFe::kSeguradoraOrdem});
        EXPECT_EQ(seg.value(QStringLiteral("CM_CNPJ")).toString(), c.nif);
        EXPECT_EQ(seg.value(QStringLiteral("CM_CID")).toString().trimmed(), QStringLiteral("EXTERIOR"));

        TPrepNFSeZv prep(*banco.dm, janelas, &banco.msg);
        prep.ImprimeNFSe = [this](int i) { impressos << i; };
        ASSERT_TRUE(prep.PreparaOrdem(c.os));
        ASSERT_GT(prep.Abre(), 0);
        ASSERT_TRUE(prep.TrocaTomador(true, FixturaNFe::kSeguradoraOrdem));
        prep.RecalcRPS();
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_IR").toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_CSLL").toDouble(), 0.0);
        ASSERT_TRUE(prep.Salva()) << banco.msg.Textos().join('\n').toStdString();
        prep.CarregaModuloNFSE();
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        prep.Emitir();
        ASSERT_EQ(Rps(c.os).value("CM_SITU_RPS").toString(), QStringLiteral("EM"))
            << banco.msg.Textos().join('\n').toStdString() << emissor.Recusas().join('\n').toStdString();
        const TEmissorNacional::Nota n = emissor.Notas().last();
        ConfereDocumento(n.dps, "DPS", n.leiaute, "infDPS");
        EXPECT_TRUE(n.dps.contains(c.toma)) << n.dps.toStdString();
        EXPECT_TRUE(n.dps.contains("<endExt><cPais>GB</cPais><cEndPost>SW1A 1AA</cEndPost><xCidade>LONDON</xCidade>"
                                   "<xEstProvReg>GREATER LONDON</xEstProvReg></endExt>"))
            << n.dps.toStdString();
        EXPECT_FALSE(n.dps.contains("<vRetIRRF>")) << n.dps.toStdString();
    }
}

// A customer with an alphanumeric CNPJ: the preparation takes it as the national layout of the
// day does, and the DPS names the same CNPJ, letters and all, never a CPF made of its digits. A
// control character in its name goes as a blank, and the note is issued.
TEST_F(NFSeNacional, TomadorComCnpjDeLetrasENomeComControle)
{
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '12.ABC.345/01DE-35', CM_PES_SOA = 'J', CM_RAZ_SOC = ? WHERE CM_COD_CLI = ?"),
              {QStringLiteral("OFICINA\x01" "ALFA\tLTDA"), FixturaNFe::kClienteOrdem});
    const TEmissorNacional::Nota n = Emitida(kOrdem);
    ASSERT_FALSE(n.dps.isEmpty());
    EXPECT_TRUE(n.dps.contains("<toma><CNPJ>12ABC34501DE35</CNPJ><xNome>OFICINA ALFA LTDA</xNome>")) << n.dps.toStdString();
    EXPECT_FALSE(n.dps.contains("<toma><CPF>")) << n.dps.toStdString();
    ConfereDocumento(n.dps, "DPS", n.leiaute, "infDPS");
}

// A station on UTC: its clock wrote the RPS at 01:30 of the 2nd, 22:30 of the 1st in the shop's
// state. The DPS goes on the shop's fiscal clock (its date, its competence, its offset), and the
// DANFSe shows that time whatever offset the note's DPS carries.
TEST_F(NFSeNacional, RelogioFiscalDaLoja)
{
    const TFusoDoProcesso utc("UTC");
    auto prep = Prepara(kOrdem, QStringLiteral("900"), QDateTime(QDate(2027, 1, 2), QTime(1, 30)));
    const zvnfs::Nacional::TDps d = prep->Modulo().Nacional()->Dps(prep->CodRps(), true);
    const QByteArray xml = zvnfs::Nacional::Dps(d);
    EXPECT_TRUE(xml.contains("<dhEmi>2027-01-01T22:30:00-03:00</dhEmi>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<dCompet>2027-01-01</dCompet>")) << xml.toStdString();
    // The RPS window shows the instant on the shop's clock too, as the note says it.
    {
        TFrmPrepNFSeZv janela(*banco.dm, nullptr, &janelas);
        ASSERT_TRUE(janela.AbreOrdem(kOrdem));
        EXPECT_EQ(janela.EdtDataEmi->text(), QStringLiteral("01/01/2027"));
        EXPECT_EQ(janela.EdtHoraEmi->text(), QStringLiteral("22:30:00"));
    }

    ASSERT_TRUE(prep->Modulo().EnviarRPS(prep->CodRps(), true)) << Caixas(janelas).toStdString() << emissor.Recusas().join('\n').toStdString();
    const int rps = prep->CodRps();
    EXPECT_TRUE(Danfse(rps).contains(QStringLiteral("Emissão: 01/01/2027 22:30:00 Competência: 01/01/2027"))) << Danfse(rps).toStdString();
    // A note whose DPS was written on another clock (UTC) is shown on the shop's.
    QByteArray nota = Rps(kOrdem).value("CM_XML").toByteArray();
    nota.replace("<dhEmi>2027-01-01T22:30:00-03:00</dhEmi>", "<dhEmi>2027-01-02T01:30:00+00:00</dhEmi>");
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_XML = ? WHERE CM_COD_RPS_ZV = ?"), {nota, rps});
    EXPECT_TRUE(Danfse(rps).contains(QStringLiteral("Emissão: 01/01/2027 22:30:00"))) << Danfse(rps).toStdString();
    // The cancellation is dated by the same clock.
    ASSERT_EQ(prep->Modulo().CancelarNFSe(rps, 1, QStringLiteral("ERRO NA DESCRICAO DO SERVICO")), "CA") << Caixas(janelas).toStdString();
    const QByteArray evento = emissor.Notas().last().eventos.value(0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<dhEvento>[0-9T:-]{19}-03:00</dhEvento>")).match(QString::fromUtf8(evento)).hasMatch())
        << evento.toStdString();
}

// The control list shows the RPS's day on the shop's clock, as the RPS window and the DANFSe show
// it: a station on UTC wrote 01:30 of the 2nd, the 1st in the shop's state.
TEST_F(NFSeNacional, ListaMostraODiaDaLoja)
{
    const TFusoDoProcesso utc("UTC");
    Prepara(kOrdem, QStringLiteral("901"), QDateTime(QDate(2027, 1, 2), QTime(1, 30)));
    TFrmCtrNFSeZv w(*banco.dm, nullptr, &janelas);
    DigitaEm(w.EdtNumOS, QString::number(kOrdem));
    w.Filtra();
    ASSERT_EQ(w.wwDBGrid1->rowCount(), 1);
    EXPECT_EQ(w.wwDBGrid1->Titulo(1), QString::fromUtf8("Emissão"));
    EXPECT_EQ(w.wwDBGrid1->Texto(0, 1), QStringLiteral("01/01/2027"));
    // The period is of the shop's days too: the 1st lists it, the 2nd (the station's day) does not.
    DigitaEm(w.EdtNumOS, QString());
    struct TCaso {
        QDate ini, fim;
        int linhas;
    };
    for (const TCaso& c : {TCaso{QDate(2027, 1, 1), QDate(2027, 1, 1), 1}, TCaso{QDate(2027, 1, 2), QDate(2027, 1, 2), 0},
                           TCaso{QDate(2026, 12, 31), QDate(2026, 12, 31), 0}, TCaso{QDate(2026, 12, 1), QDate(2027, 1, 1), 1}}) {
        SCOPED_TRACE(c.ini.toString(Qt::ISODate).toStdString() + " - " + c.fim.toString(Qt::ISODate).toStdString());
        ASSERT_TRUE(w.Ctr.Filtra(c.ini, c.fim, QString(), QString()));
        EXPECT_EQ(int(w.Ctr.Linhas().valores.size()), c.linhas);
    }
}

// The DPS carries each service's NBS and operation indicator as the service register keeps them
// (the settings' NBS for a service without one); the emitter's table of indicators decides
// (E0901). What cannot go is refused before anything is posted, naming the service: no NBS at
// all, an indicator that is not six digits (a hand-edited one never becomes 100301) or is outside
// the installation's official table, and services of one note whose codes differ.
TEST_F(NFSeNacional, NbsEIndicadorDeOperacaoDoServico)
{
    TDMPrincipal& dm = *banco.dm;
    banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV) VALUES (802, 'BALANCEAMENTO')"));
    banco.Sql(QStringLiteral("UPDATE TAB_SVC_OS SET CM_COD_SV = 802 WHERE CM_COD_SOS = ?"), {kOrdem * 10 + 2});
    const auto recusadoAntes = [&](const char* esperado) {
        const int postados = emissor.Postados().size();
        const QString t = Emite(kOrdem, {true}).join('\n');
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8("O DPS da NFS-e nacional não foi enviado."))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("lote"))) << t.toStdString();
        EXPECT_EQ(emissor.Postados().size(), postados);
        EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "PR");
    };
    // The settings' codes edited by hand are refused as they are, never replaced by a default.
    const struct {
        const char* coluna;
        const char* valor;
        const char* aviso;
    } manuais[] = {
        {"CM_IND_OP_NAC", "10030", "Serviço \"ALINHAMENTO\": O indicador de operação (cIndOp) \"10030\" deve ter 6 algarismos"},
        {"CM_IND_OP_NAC", "ABCDEF", "Serviço \"ALINHAMENTO\": O indicador de operação (cIndOp) \"ABCDEF\" deve ter 6 algarismos"},
        {"CM_NBS_NAC", "1200110", "Serviço \"ALINHAMENTO\": O código NBS \"1200110\" deve ter 9 algarismos"},
        {"CM_CLASS_TRIB_NAC", "999999", "(cClassTrib) \"999999\" das configurações da NFS-e não está na tabela"},
    };
    for (const auto& m : manuais) {
        SCOPED_TRACE(m.valor);
        banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET %1 = ?").arg(QLatin1String(m.coluna)), {QString::fromLatin1(m.valor)});
        recusadoAntes(m.aviso);
        banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_IND_OP_NAC = NULL, CM_CLASS_TRIB_NAC = NULL, CM_NBS_NAC = ?"),
                  {QLatin1String(EmpresaNFSeZv::kNbsPadrao)});
    }
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_NBS_NAC = NULL"));
    recusadoAntes("O serviço \"ALINHAMENTO\" não tem o código NBS");
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET CM_NBS = '120012000', CM_IND_OP = NULL WHERE CM_COD_SV IN (801, 802)"));
    for (const char* manual : {"10030", "ABCDEF"}) {
        SCOPED_TRACE(manual);
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET CM_IND_OP = ? WHERE CM_COD_SV = 801"), {QString::fromLatin1(manual)});
        recusadoAntes("Serviço \"ALINHAMENTO\": O indicador de operação (cIndOp)");
    }
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET CM_IND_OP = '020101' WHERE CM_COD_SV = 801"));
    recusadoAntes("Os serviços \"ALINHAMENTO\" e \"BALANCEAMENTO\" têm NBS ou indicador de operação diferentes");
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET CM_IND_OP = '020101' WHERE CM_COD_SV = 802"));
    // Without the official table here, the emitter's own decides.
    Emite(kOrdem, {true});
    EXPECT_TRUE(Caixas(janelas).contains(QStringLiteral("E0901"))) << Caixas(janelas).toStdString();
    EXPECT_TRUE(banco.msg.Textos().join('\n').contains(QString::fromUtf8("O emissor nacional recusou o DPS")))
        << banco.msg.Textos().join('\n').toStdString();
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "PR");
    // The installation's table refuses before sending what it lacks, and takes what it has.
    QFile tabela(banco.inst.Caminho(QStringLiteral("IndOpNFSe.csv")));
    ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
    tabela.write("cIndOp;Local\n100301;Prestador\n020101;Tomador\n");
    tabela.close();
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET CM_IND_OP = '999999' WHERE CM_COD_SV IN (801, 802)"));
    recusadoAntes("(cIndOp) 999999 não está na tabela de indicadores");
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET CM_IND_OP = '020101' WHERE CM_COD_SV IN (801, 802)"));
    emissor.IndicadoresDeOperacao({QStringLiteral("100301"), QStringLiteral("020101")});
    const QStringList t = Emite(kOrdem, {true});
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString() << Caixas(janelas).toStdString();
    const QByteArray dps = emissor.Notas().first().dps;
    EXPECT_TRUE(dps.contains("<cNBS>120012000</cNBS>")) << dps.toStdString();
    EXPECT_TRUE(dps.contains("<cIndOp>020101</cIndOp>")) << dps.toStdString();
    ConfereDocumento(dps, "DPS", emissor.Notas().first().leiaute, "infDPS");
    (void)dm;
}

// Where the municipality's parameters on the national system give the ISS rate, the emitter
// refuses a rate informed by a shop outside the Simples (E0617); the settings' national tab
// records it for the company's municipality, and the DPS then goes without the rate.
TEST_F(NFSeNacional, AliquotaDosParametrosDoMunicipio)
{
    TDMPrincipal& dm = *banco.dm;
    ASSERT_TRUE(ConfiguraCertificado(QStringLiteral("SP"))) << banco.msg.Textos().join('\n').toStdString();
    emissor.AliquotaDoMunicipio("3537305");
    Emite(kOrdem, {true});
    EXPECT_TRUE(Caixas(janelas).contains(QStringLiteral("E0617"))) << Caixas(janelas).toStdString();
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "PR");
    {
        TFrmCfgNFSeZv w(dm);
        EXPECT_FALSE(w.ChkAliqMunicipio->isChecked());
        w.ChkAliqMunicipio->click();
        banco.msg.respostas = {true, true, true};
        w.BtnSalva->click();
    }
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CM_ALQ_PARAM FROM TAB_MUN_NFSE_NAC WHERE CM_COD_MUN = '3537305'")).toString(), "S")
        << banco.msg.Textos().join('\n').toStdString();
    {
        TFrmCfgNFSeZv w(dm);
        EXPECT_TRUE(w.ChkAliqMunicipio->isChecked());
    }
    const QStringList t = Emite(kOrdem, {true});
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString() << Caixas(janelas).toStdString();
    const QByteArray dps = emissor.Notas().first().dps;
    EXPECT_FALSE(dps.contains("<pAliq>")) << dps.toStdString();
    ConfereDocumento(dps, "DPS", emissor.Notas().first().leiaute, "infDPS");
}

// A fresh control list of a national shop (no consult before) shows the national reasons in its
// cancel menu, and the one chosen asks the reason's text before the cancellation goes.
TEST_F(NFSeNacional, ListaNovaCancelaComOsMotivosNacionais)
{
    TDMPrincipal& dm = *banco.dm;
    Emite(kOrdem, {true});
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM") << Caixas(janelas).toStdString();
    TFrmCtrNFSeZv w(dm, nullptr, &janelas);
    w.Filtra();
    QStringList textos;
    for (QAction* a : w.PopCancelar->actions())
        textos << a->text();
    EXPECT_EQ(textos.mid(0, 3), (QStringList{QString::fromUtf8("1 - Erro na emissão"), QString::fromUtf8("2 - Serviço não prestado"),
                                             QStringLiteral("9 - Outros")}));
    EXPECT_TRUE(w.AcaoSubstituir->isVisible());
    int pedidos = 0;
    w.Ctr.PedeTexto = [&pedidos](const QString&, const QString&, QString& v) {
        ++pedidos;
        v = QString::fromUtf8("Serviço lançado em duplicidade");
        return true;
    };
    banco.msg.respostas = {true}; // "Deseja cancelar essa NFS-e?"
    w.PopCancelar->actions().at(1)->trigger();
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "CA") << Caixas(janelas).toStdString()
                                                                 << banco.msg.Textos().join('\n').toStdString();
    ASSERT_EQ(emissor.Notas().first().eventos.size(), 1);
    EXPECT_TRUE(emissor.Notas().first().eventos[0].contains("<cMotivo>2</cMotivo>"));
}

// Settings whose read fails as "Emitir" reads them are told once, by what failed, never also as
// a certificate not chosen; nothing is numbered or sent.
TEST_F(NFSeNacional, LeituraDasConfiguracoesQueFalhaETidaUmaVez)
{
    banco.Sql(QStringLiteral("DROP TABLE TAB_MUN_NFSE_NAC"));
    const QStringList t = Emite(kOrdem, {true});
    EXPECT_EQ(t.filter(QStringLiteral("TAB_MUN_NFSE_NAC")).size(), 1) << t.join('\n').toStdString();
    EXPECT_TRUE(t.filter(QStringLiteral("certificado")).isEmpty()) << t.join('\n').toStdString();
    EXPECT_EQ(Rps(kOrdem).value("CM_NUM_RPS").toString().trimmed(), QString());
    EXPECT_TRUE(emissor.Postados().isEmpty());
}

// The loopback national emitter as a program of its own, as a shop's station meets it: the
// settings given its host, the order's note goes and comes back issued.
TEST_F(NFSeNacional, EmissorComoProgramaProprio)
{
    QProcess programa;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("QUELLOX_PKI_FISCAL"), PkiFiscal().pasta);
    programa.setProcessEnvironment(amb);
    programa.start(QStringLiteral(QUELLOX_EMISSOR_NACIONAL), {});
    ASSERT_TRUE(programa.waitForStarted(30000));
    QString host;
    for (int i = 0; i < 600 && host.isEmpty(); ++i) {
        programa.waitForReadyRead(100);
        while (programa.canReadLine()) {
            const QString l = QString::fromUtf8(programa.readLine()).trimmed();
            if (l.startsWith(QLatin1String("HOST ")))
                host = l.mid(5);
        }
    }
    ASSERT_TRUE(host.startsWith(QLatin1String("https://127.0.0.1:"))) << programa.readAllStandardError().toStdString();
    EmpresaNFSeZv::PreparaNacional(*banco.dm, host);
    const QStringList t = Emite(kOrdem, {true});
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString() << Caixas(janelas).toStdString();
    EXPECT_TRUE(emissor.Notas().isEmpty());
    programa.terminate();
    ASSERT_TRUE(programa.waitForFinished(30000));
    EXPECT_TRUE(programa.readAllStandardOutput().contains("NOTAS 1"));
}

// Two loopback programs started at once on one empty PKI folder (an authority and the emitter, or
// two emitters): one makes the PKI, the other waits for it; both listen with the same CA.
TEST_F(NFSeNacional, DoisEmissoresNaMesmaPastaDePki)
{
    QTemporaryDir pasta;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("QUELLOX_PKI_FISCAL"), pasta.filePath(QStringLiteral("pki")));
    QProcess programas[2];
    for (QProcess& p : programas) {
        p.setProcessEnvironment(amb);
        p.start(QStringLiteral(QUELLOX_EMISSOR_NACIONAL), {});
    }
    QString ca[2];
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(programas[k].waitForStarted(30000));
        QString host;
        for (int i = 0; i < 600 && (host.isEmpty() || ca[k].isEmpty()); ++i) {
            programas[k].waitForReadyRead(100);
            while (programas[k].canReadLine()) {
                const QString l = QString::fromUtf8(programas[k].readLine()).trimmed();
                if (l.startsWith(QLatin1String("HOST ")))
                    host = l.mid(5);
                else if (l.startsWith(QLatin1String("CA ")))
                    ca[k] = l.mid(3);
            }
        }
        EXPECT_TRUE(host.startsWith(QLatin1String("https://127.0.0.1:"))) << k << programas[k].readAllStandardError().toStdString();
    }
    EXPECT_FALSE(ca[0].isEmpty());
    EXPECT_EQ(ca[0], ca[1]);
    for (QProcess& p : programas) {
        p.terminate();
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
}

// The loopback emitter refuses, with the real one's codes, the DPS whose IBSCBS group has no NBS
// (E0322) or an operation indicator outside its table (E0901), the rate of a shop outside the
// Simples where the municipality's parameters give it (E0617), and, in the restricted production's
// package of 2026-11-24, the operation's indicator without the group gIBSCBS (E0859) or the group
// without it (E0860): each on the signed bytes posted.
TEST_F(NFSeNacional, EmissorRecusaNbsIndicadorEAliquota)
{
    auto prep = Prepara(kOrdem, QStringLiteral("400"));
    TNacionalNFSe& nac = *prep->Modulo().Nacional();
    emissor.AliquotaDoMunicipio("3537305");
    const struct {
        const char* caso;
        std::function<void(zvnfs::Nacional::TDps&)> muda;
        const char* tira; // taken out of the written DPS before it is signed
        const char* codigo;
    } casos[] = {
        {"sem NBS", [](zvnfs::Nacional::TDps& d) { d.sNBS.clear(); }, "", "E0322"},
        {"indicador fora da tabela", [](zvnfs::Nacional::TDps& d) { d.ibsCbs.sIndOp = QStringLiteral("999999"); }, "", "E0901"},
        {"alíquota do município", [](zvnfs::Nacional::TDps& d) { d.pAliq = 5; }, "", "E0617"},
        {"indicador sem o grupo", [](zvnfs::Nacional::TDps&) {}, "<gIBSCBS></gIBSCBS>", "E0859"},
        {"grupo sem o indicador", [](zvnfs::Nacional::TDps&) {}, "<cIndOp>100301</cIndOp>", "E0860"},
    };
    qint64 numero = 400;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        zvnfs::Nacional::TDps d = nac.Dps(prep->CodRps(), true);
        ASSERT_TRUE(d.bIbsCbs);
        ASSERT_EQ(d.sLeiaute, QLatin1String(zvnfs::Nacional::kLeiaute20261124)); // the restricted production's of today
        d.iNumero = ++numero;
        d.pAliq = 0;
        c.muda(d);
        QByteArray xml = zvnfs::Nacional::Dps(d);
        if (*c.tira) {
            ASSERT_TRUE(xml.contains(c.tira)) << xml.toStdString();
            xml.replace(c.tira, "");
        }
        const zvnfs::Nacional::TResposta r = Posta(nac.AssinaDps(xml));
        EXPECT_EQ(r.iStatus, 400) << r.Texto().toStdString();
        ASSERT_EQ(r.erros.size(), 1) << r.Texto().toStdString();
        EXPECT_EQ(r.erros[0].sCodigo, QString::fromLatin1(c.codigo)) << r.Texto().toStdString();
    }
    EXPECT_TRUE(emissor.Notas().isEmpty());
    // The same DPS as the program makes it goes.
    zvnfs::Nacional::TDps d = nac.Dps(prep->CodRps(), true);
    d.iNumero = ++numero;
    d.pAliq = 0;
    EXPECT_EQ(Posta(nac.DpsAssinado(d)).iStatus, 201);
    ASSERT_EQ(emissor.Notas().size(), 1);
    EXPECT_EQ(emissor.Notas().last().leiaute, zvnfs::Nacional::kLeiaute20261124);
}


// An order of a vehicle repair with a general discount, to a company whose CNPJ has letters, to a
// person and to a taker abroad: the RPS, the DPS and the DANFSe agree on every value. The services
// take their share of the general discount; the federal withholdings go on what is paid, only from
// the company, declared in tribFed; the note read back in the published names (vTotNF,
// verCalcIBSCBS) and printed with the discount between the service's value and the base, the CNPJ
// with its letters and the whole key.
TEST_F(NFSeNacional, DescontoGeralERetencoesConcordamNoRpsNoDpsENoDanfse)
{
    // Order 10: services 200,00 (10,00 of their own discount), parts 200,00, 40,00 off the whole.
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_PCS = 200, CM_DES_PC = 0, CM_VAL_DES = 40 WHERE CM_COD_OS IN (?, ?, 12)"),
              {kOrdem, kOrdem2});
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_ALQ_IR = 1.5, CM_ALQ_CSLL = 1"));
    const struct {
        int os;
        const char* tomador;
        const char* sql;
        const char* doc;        // as the DANFSe prints it
        const char* tribFed;    // empty: none declared
        const char* liquido;
    } casos[] = {
        {kOrdem, "empresa de CNPJ com letras", "UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '12.ABC.345/01DE-35', CM_PES_SOA = 'J' WHERE CM_COD_CLI = ?",
         "12.ABC.345/01DE-35", "<tribFed><vRetIRRF>2.55</vRetIRRF><vRetCSLL>1.70</vRetCSLL></tribFed>", "165.75"},
        {kOrdem2, "pessoa", "UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '123.456.789-09', CM_PES_SOA = 'F' WHERE CM_COD_CLI = ?", "123.456.789-09", "",
         "170.00"},
        {12, "tomador do exterior",
         "UPDATE TAB_CAD_CLI SET CM_UF_CLI = 'EX', CM_COD_PAIS = '02496', CM_CNPJ_CLI = 'P1234567', CM_PES_SOA = 'J' WHERE CM_COD_CLI = ?",
         "P1234567", "", "170.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tomador);
        banco.Sql(QString::fromLatin1(c.sql), {FixturaNFe::kClienteOrdem});
        const TEmissorNacional::Nota n = Emitida(c.os);
        ASSERT_FALSE(n.dps.isEmpty());
        ConfereDocumento(n.dps, "DPS", n.leiaute, "infDPS");
        const QVariantMap r = Rps(c.os);
        EXPECT_DOUBLE_EQ(r.value("CM_VAL_DES_INCOND").toDouble(), 30.0);
        EXPECT_EQ(QString::number(r.value("CM_VAL_LIQ_NFSE").toDouble(), 'f', 2), QLatin1String(c.liquido));
        ConfereDescontoERetencoes(n.dps, c.tribFed);
        // The note the emitter computed says what the RPS says.
        const zvnfs::Nacional::TNota nota = zvnfs::Nacional::LeNota(r.value("CM_XML").toByteArray());
        EXPECT_EQ(nota.sVLiq, QLatin1String(c.liquido));
        EXPECT_EQ(nota.sVBC, QStringLiteral("170.00"));
        EXPECT_EQ(nota.sVDescIncond, QStringLiteral("30.00"));
        EXPECT_FALSE(nota.sVerCalc.isEmpty());
        TCentavos liq, tot, ibs, cbs;
        ASSERT_TRUE(TCentavos::LeDecimal(nota.sVLiq, liq) && TCentavos::LeDecimal(nota.sVTotNF, tot) && TCentavos::LeDecimal(nota.sVIbsTot, ibs)
                    && TCentavos::LeDecimal(nota.sVCbs, cbs))
            << r.value("CM_XML").toString().toStdString();
        const bool porFora = Calendario::EmVigor(QStringLiteral("nfse.nacional.vtotnf.ibscbs"), QStringLiteral("NFSe"),
                                                 QDate::fromString(nota.sDCompet, Qt::ISODate));
        EXPECT_EQ(tot, liq + (porFora ? ibs + cbs : TCentavos()));
        const QString danfse = Danfse(r.value("CM_COD_RPS_ZV").toInt());
        QStringList grupos;
        for (int i = 0; i < n.chave.size(); i += 4)
            grupos << QString::fromLatin1(n.chave.mid(i, 4));
        const QString chave = grupos.join(QLatin1Char(' '));
        for (const QString& t : {QString::fromLatin1(c.doc), QStringLiteral("Desconto incondicionado R$ 30,00"), QStringLiteral("R$ 170,00"),
                                 QStringLiteral("R$ ") + QString(QLatin1String(c.liquido)).replace(QLatin1Char('.'), QLatin1Char(',')),
                                 QStringLiteral("Chave de acesso: ") + chave,
                                 // the place as the note names it, not a code
                                 QString::fromUtf8("Local da prestação: Penápolis")})
            EXPECT_TRUE(danfse.contains(t)) << t.toStdString() << "\n" << danfse.toStdString();
        EXPECT_LT(danfse.indexOf(QStringLiteral("Valor do serviço")), danfse.indexOf(QStringLiteral("Desconto incondicionado")));
        EXPECT_LT(danfse.indexOf(QStringLiteral("Desconto incondicionado")), danfse.indexOf(QString::fromUtf8("Base de cálculo do ISSQN")));
    }
}

// An emitter that validates another layout than the calendar's of the day refuses the DPS with
// E1235: the user is told which layout identity went, by which calendar row, and the row of the
// installation's Calendario.csv that changes it; with that row the DPS goes in the emitter's layout.
TEST_F(NFSeNacional, RecusaDeLeiauteDizASaida)
{
    emissor.Leiaute(zvnfs::Nacional::kLeiauteNt009);
    Emite(kOrdem, {true});
    EXPECT_NE(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM");
    ASSERT_FALSE(emissor.Recusas().isEmpty());
    EXPECT_TRUE(emissor.Recusas().last().startsWith(QStringLiteral("E1235"))) << emissor.Recusas().join('\n').toStdString();
    const QString caixas = Caixas(janelas);
    for (const char* t : {"Leiaute da DPS", "A DPS foi enviada no leiaute 1.01-20261124 (versão 1.01)", "produção restrita",
                          "linha nfse.nacional.leiaute;NFSe;2026-11-24;;H;1.01-20261124", "Calendario.csv", ";;H;<leiaute>;"})
        EXPECT_TRUE(caixas.contains(QString::fromUtf8(t))) << t << "\n" << caixas.toStdString();
    // The row the message tells, in the installation's file, from the shop's day as the message says
    // it: where the server keeps UTC its date is the next day for three hours a day.
    const QString hoje = RelogioFiscal::Hoje(*banco.dm).toString(Qt::ISODate);
    banco.inst.Escreve(QStringLiteral("Calendario.csv"), ("regra;documento;de;ate;ambiente;valor;fonte\n"
                                                          "nfse.nacional.leiaute;NFSe;" + hoje.toLatin1() + ";;H;1.01-nt009;aviso do emissor\n"));
    janelas.retornos.clear();
    const TEmissorNacional::Nota n = Emitida(kOrdem);
    EXPECT_EQ(n.leiaute, zvnfs::Nacional::kLeiauteNt009);
    ConfereDocumento(n.dps, "DPS", n.leiaute, "infDPS");
}

namespace {

// A new customer typed in the customer window as the counter does: kind, name, document, address
// in Brazil (the municipality through its picker) or abroad, saved with F7; its code.
struct TClienteDigitado {
    const char* pessoa;   // "F", "J"
    const char* nome;
    const char* doc;      // as typed in the CPF/CNPJ box (the NIF abroad)
    const char* tela;     // the PNG's name
};

int CadastraPelaJanela(TTesteBanco& banco, const TClienteDigitado& c, bool exterior)
{
    TFrmNovoCadcli frm(*banco.dm);
    frm.show();
    QCoreApplication::processEvents();
    frm.BtnNovoClick();
    Escolhe(frm, "Dbcmbpessoa", QString::fromLatin1(c.pessoa));
    Digita(frm, "EdtRazSoc", QString::fromUtf8(c.nome));
    if (exterior) {
        Escolhe(frm, "CmbUF", QStringLiteral("EX"));
        Escolhe(frm, "CmbPaisIso", QStringLiteral("US"));
    }
    auto* doc = frm.findChild<QLineEdit*>(QStringLiteral("wwDbedtcpfcli"));
    doc->setFocus();
    doc->selectAll();
    doc->setCursorPosition(0);
    QTest::keyClicks(doc, QString::fromLatin1(c.doc));
    if (exterior) {
        Digita(frm, "EdtCep", QStringLiteral("NY 10001"));
        Digita(frm, "EdtLogradouro", QStringLiteral("FIFTH AVENUE"));
        Digita(frm, "EdtNumero", QStringLiteral("725"));
        // the layout's address asks a district abroad too
        Digita(frm, "EdtBairro", QStringLiteral("MIDTOWN"));
        Digita(frm, "EdtCidExt", QStringLiteral("NEW YORK"));
        Digita(frm, "EdtEstExt", QStringLiteral("NEW YORK STATE"));
    } else {
        Digita(frm, "EdtCep", QStringLiteral("16300000"));
        Digita(frm, "EdtLogradouro", QStringLiteral("RUA DR. RAMALHO FRANCO"));
        Digita(frm, "EdtNumero", QStringLiteral("100"));
        Digita(frm, "EdtBairro", QStringLiteral("CENTRO"));
        Escolhe(frm, "CmbUF", QStringLiteral("SP"));
        DigitaNoSeletorDeMunicipio(QString::fromUtf8("PENÁPOLIS"));
        frm.ImgMunicipioClick();
    }
    Guarda(frm, QString::fromLatin1(c.tela));
    QTest::keyClick(&frm, Qt::Key_F7);
    EXPECT_TRUE(frm.Cadastro.Navegando()) << c.nome << " " << banco.msg.Textos().join(QLatin1Char('|')).toStdString();
    Guarda(frm, QString::fromLatin1(c.tela) + QStringLiteral("_salvo"));
    const int cod = frm.Cadastro.Codigo();
    frm.close();
    return cod;
}

// The order's window opened on it as the list of orders opens it: what its "NFS-e:" box says.
QString NotaNaJanelaDaOrdem(TDMPrincipal& dm, int os, const QString& tela)
{
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmOs>(j, QStringLiteral("TFrmOs"), dm, nullptr, {{"iCodOS", os}});
    if (!w)
        return QStringLiteral("(no window)");
    Guarda(*w, tela);
    const QString t = w->EdtNumNF->text().trimmed();
    w->reject();
    return t;
}

} // namespace

// The shop's day from its windows: the national settings (certificate password, IR and CSLL, the
// emitter's host) typed in "Configurações"; a person, a company whose CNPJ has letters and a taker
// abroad registered in the customer window; each one's order of a vehicle repair with a general
// discount prepared and issued from the RPS window, its DANFSe printed, and the note cancelled from
// the control list. For each taker the RPS, the DPS posted, the note the emitter made and the
// DANFSe agree on every value, and the cancelled note leaves its order.
TEST_F(NFSeNacional, DaConfiguracaoAoCancelamentoPelasJanelas)
{
    TDMPrincipal& dm = *banco.dm;
    // The settings as the shop types them: no password nor host before.
    banco.Sql(QStringLiteral("DELETE FROM TAB_CFG_NFSE_ZV"));
    Instalacao::GravaConfig(QLatin1String(TCfgNFSeZv::kHostNacionalHomologacao), QString());
    {
        TFrmCfgNFSeZv w(dm);
        w.show();
        QCoreApplication::processEvents();
        DigitaEm(w.EdtSenhaCert, QString::fromUtf8(PkiFiscal().senha));
        // The company's certificate picked in the list of the installation's certificates.
        bool escolhido = false;
        QuandoAbrir<TFrmSelCertificado>([&](TFrmSelCertificado* j) {
            QCoreApplication::processEvents();
            Guarda(*j, QStringLiteral("passeio_certificados"));
            for (int l = 0; l < j->GrdCertificados->rowCount(); ++l)
                for (int k = 0; k < j->GrdCertificados->columnCount(); ++k)
                    if (j->GrdCertificados->item(l, k) && j->GrdCertificados->item(l, k)->text().startsWith(QStringLiteral("AUTO MECANICA"))) {
                        j->GrdCertificados->setCurrentCell(l, 0);
                        escolhido = true;
                    }
            QTest::mouseClick(j->BtnSelecionar, Qt::LeftButton);
            if (j->isVisible())
                j->reject();
        });
        w.ImgLocProd->click();
        EXPECT_TRUE(escolhido);
        w.CbxTipoCert->setCurrentIndex(w.CbxTipoCert->findData(QStringLiteral("A1")));
        // A new row takes the company's state and city; the defaults typed.
        EXPECT_EQ(w.EdtUF->text(), QStringLiteral("SP"));
        Escolhe(w, "CbxTipoRps", QStringLiteral("1"));
        Escolhe(w, "CbxNatOpe", QStringLiteral("1"));
        Escolhe(w, "CbxRegTrib", QStringLiteral("0"));
        Escolhe(w, "CbxIssRet", QStringLiteral("2"));
        DigitaEm(w.EdtSerie, QStringLiteral("1"));
        DigitaEm(w.EdtItemLista, QStringLiteral("1401"));
        DigitaEm(w.EdtIss, QStringLiteral("5,00"));
        DigitaEm(w.EdtNbsNac, QLatin1String(EmpresaNFSeZv::kNbsPadrao));
        DigitaEm(w.EdtIr, QStringLiteral("1,50"));
        DigitaEm(w.EdtCsll, QStringLiteral("1,00"));
        DigitaEm(w.EdtHostNacHomologacao, emissor.Host());
        Guarda(w, QStringLiteral("passeio_configuracoes"));
        for (int i = 0; i < w.PageControl->count(); ++i) {
            w.PageControl->setCurrentIndex(i);
            Guarda(w, QStringLiteral("passeio_configuracoes_aba%1").arg(i));
        }
        banco.msg.ditas.clear();
        banco.msg.respostas = {true, true, true};
        w.BtnSalva->click();
        EXPECT_EQ(Instalacao::Config(QLatin1String(TCfgNFSeZv::kHostNacionalHomologacao)).toString(), emissor.Host())
            << banco.msg.Textos().join('\n').toStdString();
    }
    const QVariantMap cfg = banco.Linha(QStringLiteral("SELECT CM_ALQ_IR, CM_ALQ_CSLL, CM_SENHA_CERT, CM_AMB_ENT FROM TAB_CFG_NFSE_ZV"));
    EXPECT_EQ(cfg.value("CM_AMB_ENT").toString(), QStringLiteral("T")); // homologation
    EXPECT_DOUBLE_EQ(cfg.value("CM_ALQ_IR").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(cfg.value("CM_ALQ_CSLL").toDouble(), 1.0);
    EXPECT_FALSE(cfg.value("CM_SENHA_CERT").toString().isEmpty());
    // never kept in clear
    EXPECT_NE(cfg.value("CM_SENHA_CERT").toString(), QString::fromUtf8(PkiFiscal().senha));

    const struct {
        TClienteDigitado cli;
        bool exterior;
        int os;
        const char* toma;     // how the DPS names the taker
        const char* impresso; // as the DANFSe prints the taker's registration
        const char* naJanela; // as the RPS window shows it
        const char* tribFed;  // empty: none declared
        double ir, csll;
        const char* liquido;
    } casos[] = {
        {{"F", "JOAO DA SILVA", "52998224725", "passeio_cliente_pessoa"}, false, 20, "<toma><CPF>52998224725</CPF>", "529.982.247-25", "CNPJ/CPF: 529.982.247-25", "", 0, 0,
         "170.00"},
        {{"J", "OFICINA ALFA LTDA", "12abc34501de35", "passeio_cliente_empresa"}, false, 21, "<toma><CNPJ>12ABC34501DE35</CNPJ>",
         "12.ABC.345/01DE-35", "CNPJ/CPF: 12.ABC.345/01DE-35", "<tribFed><vRetIRRF>2.55</vRetIRRF><vRetCSLL>1.70</vRetCSLL></tribFed>", 2.55, 1.70, "165.75"},
        {{"J", "ACME CORPORATION", "P-1234 567", "passeio_cliente_exterior"}, true, 22, "<toma><NIF>P-1234 567</NIF>", "P-1234 567", "NIF: P-1234 567", "", 0, 0,
         "170.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cli.nome);
        const int cli = CadastraPelaJanela(banco, c.cli, c.exterior);
        ASSERT_GT(cli, 0);
        // The order of a vehicle repair: services 200,00 (10,00 of a line's own discount), parts
        // 200,00, 40,00 off the whole order.
        FixturaNFe::Ordem(dm, c.os);
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_COD_CLI = ?, CM_NOM_CLI = ?, CM_VEC = 'GOL 1.6', CM_PLC_VEC = 'ABC1D23', "
                                 "CM_DAT_ENT = ? WHERE CM_COD_OS = ?"),
                  {cli, QString::fromUtf8(c.cli.nome), dm.DataServidor(), c.os});
        FixturaNFe::ServicoOrdem(dm, c.os * 10 + 1, c.os, FixturaNFe::kServicoOrdem, QStringLiteral("ALN"), 2, 75, 150);
        FixturaNFe::ServicoOrdem(dm, c.os * 10 + 2, c.os, FixturaNFe::kServicoOrdem, QStringLiteral("BAL"), 1, 50, 40);
        FixturaNFe::PecaOrdem(dm, c.os * 10 + 3, c.os, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 2, 100, 200);
        FixturaNFe::FechaOrdem(dm, c.os, 40);

        EXPECT_EQ(NotaNaJanelaDaOrdem(dm, c.os, QStringLiteral("passeio_ordem_%1").arg(c.os)), QString());
        // The RPS window on the order: prepared, shown, issued with "Emitir".
        const int antes = int(emissor.Notas().size());
        QString dataNaJanela;
        {
            TFrmPrepNFSeZv janela(dm, nullptr, &janelas);
            ASSERT_TRUE(janela.AbreOrdem(c.os)) << banco.msg.Textos().join('\n').toStdString();
            janela.show();
            QCoreApplication::processEvents();
            // The taker as its register shows it.
            EXPECT_TRUE(janela.LblTomador->text().contains(QString::fromUtf8(c.naJanela))) << janela.LblTomador->text().toStdString();
            int n = 0;
            for (QTabWidget* abas : janela.findChildren<QTabWidget*>())
                for (int i = 0; i < abas->count(); ++i) {
                    abas->setCurrentIndex(i);
                    Guarda(janela, QStringLiteral("passeio_rps_%1_aba%2").arg(c.os).arg(++n));
                }
            janela.cxPageControl1->setCurrentIndex(0);
            janela.Prep().ImprimeNFSe = [this](int i) { impressos << i; };
            banco.msg.ditas.clear();
            banco.msg.respostas = {true}; // "Deseja EMITIR essa NFS-e agora?"
            janela.cxButton4->click();
            QCoreApplication::processEvents();
            Guarda(janela, QStringLiteral("passeio_rps_%1_emitido").arg(c.os));
            janela.cxPageControl1->setCurrentIndex(1);
            Guarda(janela, QStringLiteral("passeio_rps_%1_emitido_rps").arg(c.os));
            dataNaJanela = janela.EdtDataEmi->text();
            EXPECT_EQ(janela.EdtSituacao->text(), QStringLiteral("EMITIDO")) << banco.msg.Textos().join('\n').toStdString();
            // Issued: not sent again nor recalculated, by the window and by the engine.
            EXPECT_FALSE(janela.cxButton4->isEnabled());
            EXPECT_FALSE(janela.cxButton9->isEnabled());
            const QString liquido = janela.Prep().Texto(QStringLiteral("CM_VAL_LIQ_NFSE"));
            banco.msg.ditas.clear();
            EXPECT_FALSE(janela.Prep().RecalcRPS());
            EXPECT_FALSE(janela.Prep().Editando());
            EXPECT_EQ(janela.Prep().Texto(QStringLiteral("CM_VAL_LIQ_NFSE")), liquido);
            EXPECT_TRUE(banco.msg.Textos().join('\n').contains(QString::fromUtf8("não podem mais ser recalculados")))
                << banco.msg.Textos().join('\n').toStdString();
        }
        const QVariantMap r = Rps(c.os);
        ASSERT_EQ(r.value("CM_SITU_RPS").toString(), QStringLiteral("EM"))
            << banco.msg.Textos().join('\n').toStdString() << Caixas(janelas).toStdString() << emissor.Recusas().join('\n').toStdString();
        ASSERT_EQ(int(emissor.Notas().size()), antes + 1);
        const TEmissorNacional::Nota n = emissor.Notas().last();
        ConfereDocumento(n.dps, "DPS", n.leiaute, "infDPS");

        // The RPS row.
        const auto reais = [&](const char* col) { return QString::number(r.value(col).toDouble(), 'f', 2); };
        EXPECT_EQ(reais("CM_VAL_SV"), QStringLiteral("200.00"));
        EXPECT_EQ(reais("CM_VAL_DES_INCOND"), QStringLiteral("30.00"));
        EXPECT_EQ(reais("CM_BC_CALC"), QStringLiteral("170.00"));
        EXPECT_EQ(reais("CM_ALQ_SV"), QStringLiteral("5.00"));
        EXPECT_EQ(reais("CM_VAL_ISS"), QStringLiteral("8.50"));
        EXPECT_EQ(reais("CM_VAL_IR"), QString::number(c.ir, 'f', 2));
        EXPECT_EQ(reais("CM_VAL_CSLL"), QString::number(c.csll, 'f', 2));
        EXPECT_EQ(reais("CM_VAL_LIQ_NFSE"), QLatin1String(c.liquido));
        // The DPS posted.
        EXPECT_TRUE(n.dps.contains(c.toma)) << n.dps.toStdString();
        ConfereDescontoERetencoes(n.dps, c.tribFed);
        // The note the emitter computed from it, as the row keeps it.
        const zvnfs::Nacional::TNota nota = zvnfs::Nacional::LeNota(r.value("CM_XML").toByteArray());
        EXPECT_EQ(nota.sVBC, QStringLiteral("170.00"));
        EXPECT_EQ(nota.sVDescIncond, QStringLiteral("30.00"));
        EXPECT_EQ(nota.sVLiq, QLatin1String(c.liquido));
        EXPECT_EQ(r.value("CM_NUM_NFSE").toString(), banco.Valor(QStringLiteral("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {c.os}).toString());
        EXPECT_FALSE(r.value("CM_NUM_NFSE").toString().isEmpty());
        EXPECT_EQ(NotaNaJanelaDaOrdem(dm, c.os, QStringLiteral("passeio_ordem_%1_emitida").arg(c.os)), r.value("CM_NUM_NFSE").toString());

        // The DANFSe.
        const QString danfse = Danfse(r.value("CM_COD_RPS_ZV").toInt());
        const auto br = [](const char* v) { return QStringLiteral("R$ ") + QString::fromLatin1(v).replace(QLatin1Char('.'), QLatin1Char(',')); };
        for (const QString& t : {QString::fromUtf8(c.impresso), QStringLiteral("R$ 200,00"), QStringLiteral("Desconto incondicionado R$ 30,00"),
                                 QString::fromUtf8("Base de cálculo do ISSQN R$ 170,00"), QStringLiteral("5,00 %"), QStringLiteral("R$ 8,50"),
                                 br(c.liquido)})
            EXPECT_TRUE(danfse.contains(t)) << t.toStdString() << "\n" << danfse.toStdString();
        // the withholdings, only the company's, in one sum
        EXPECT_TRUE(danfse.contains(QString::fromUtf8("Retenções ") + br(c.ir > 0 ? "4.25" : "0.00")) || (c.ir == 0 && !danfse.contains(QString::fromUtf8("Retenções R$"))))
            << danfse.toStdString();
        EXPECT_TRUE(danfse.contains(QString::fromUtf8("VEICULO GOL 1.6 PLACA ABC1D23"))) << danfse.toStdString();

        // Cancelled from the control list, "1 - Erro na emissão" with its text.
        {
            TFrmCtrNFSeZv w(dm, nullptr, &janelas);
            w.show();
            w.Filtra();
            QCoreApplication::processEvents();
            Guarda(w, QStringLiteral("passeio_lista_%1").arg(c.os));
            // The note's row clicked in the list.
            for (int l = 0; l < w.wwDBGrid1->rowCount(); ++l)
                if (w.wwDBGrid1->Texto(l, 5) == r.value("CM_NUM_RPS").toString().trimmed())
                    w.wwDBGrid1->setCurrentCell(l, 0);
            ASSERT_EQ(w.CodRpsAtual(), r.value("CM_COD_RPS_ZV").toInt());
            // the day the RPS window and the DANFSe show
            EXPECT_EQ(w.wwDBGrid1->Texto(w.wwDBGrid1->currentRow(), 1), dataNaJanela);
            EXPECT_TRUE(danfse.contains(QStringLiteral("Emissão: ") + dataNaJanela)) << danfse.toStdString();
            w.Ctr.PedeTexto = [](const QString&, const QString&, QString& v) {
                v = QString::fromUtf8("Serviço lançado em duplicidade");
                return true;
            };
            banco.msg.respostas = {true}; // "Deseja cancelar essa NFS-e?"
            bool achou = false;
            for (QAction* a : w.PopCancelar->actions())
                if (a->text() == QString::fromUtf8("1 - Erro na emissão")) {
                    achou = true;
                    a->trigger();
                }
            ASSERT_TRUE(achou);
            QCoreApplication::processEvents();
            Guarda(w, QStringLiteral("passeio_lista_%1_cancelada").arg(c.os));
        }
        EXPECT_EQ(Rps(c.os).value("CM_SITU_RPS").toString(), QStringLiteral("CA")) << Caixas(janelas).toStdString();
        EXPECT_TRUE(emissor.Notas().last().cancelada);
        EXPECT_TRUE(banco.Valor(QStringLiteral("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {c.os}).isNull());
        EXPECT_EQ(NotaNaJanelaDaOrdem(dm, c.os, QStringLiteral("passeio_ordem_%1_cancelada").arg(c.os)), QString());
        EXPECT_TRUE(Danfse(r.value("CM_COD_RPS_ZV").toInt()).contains(QStringLiteral("CANCELADA")));
    }
    EXPECT_TRUE(emissor.Recusas().isEmpty()) << emissor.Recusas().join('\n').toStdString();
}
