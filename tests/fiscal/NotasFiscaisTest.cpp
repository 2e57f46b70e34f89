// The engine's document list: a new entry's defaults, generate, sign, validate and verify an NF-e
// and an NFC-e (also with the independent xmlsec1), failures of each check, loading from files and
// texts, saving, mailing to a loopback SMTP server and handing documents to the DANFE printer.
#include "NFeExemplo.h"
#include "PkiTeste.h"

#include "fiscal/core/Estados.h"
#include "fiscal/core/RotinasAuxiliares.h"
#include "fiscal/core/Rotinas.h"
#include "fiscal/core/RotinasXml.h"
#include "fiscal/nfe/NFe.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/ZvNFe.h"
#include "fiscal/nfe/ZvNFeDANFEClass.h"
#include "core/Utf8.h"
#include "support/SenhasTeste.h"
#include "support/ServidorSmtp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zvConversaoNFe::TpcnModeloDF;

namespace {

QString erroNotasFiscaisTeste(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EZvDFeException& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(sem erro)");
}

QByteArray leNotasFiscaisTeste(const QString& arq)
{
    QFile f(arq);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A printer that only notes what it was asked to print.
class TDANFEAnotador : public TZvNFeDANFEClass {
public:
    void ImprimirDANFE(const TNFe* NFE) override { impressos << NFE; }
    void ImprimirDANFEPDF(const TNFe* NFE, const QString& sArquivo) override
    {
        pdfs << NFE;
        arquivos << sArquivo;
        if (NFE) {
            // What a real printer leaves in PathPDF.
            QFile f(GetPathPDF() + ZvUtil::OnlyDigits(NFE->infNFe.ID) + QStringLiteral("-nfe.pdf"));
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4 teste");
        }
    }
    QList<const TNFe*> impressos, pdfs;
    QStringList arquivos;
};

// An engine with the test A1 certificate, the authority's schemas and files in a folder of its own.
class NotasFiscais : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fuso.Assign(zvAuxiliar::TimeZoneConfGlobal());
        TConfiguracoesNFe& c = m_nfe.Configuracoes();
        c.Geral().SetSSLLib(libOpenSSL);
        c.Certificados().SetArquivoPFX(TPkiTeste::Instancia().Caminho(QStringLiteral("a1.pfx")));
        c.Certificados().SetSenha(TPkiTeste::kSenha);
        c.Arquivos().SetPathSchemas(PastaSchemasNFe());
        c.Arquivos().SetPathSalvar(m_dir.path());
        // The offsets of the documents are the state's, whatever this machine's zone.
        c.WebServices().TimeZoneConf().setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzManual);
        c.WebServices().TimeZoneConf().setTimeZoneStr(QStringLiteral("-03:00"));
        c.Geral().SetIdCSC(QStringLiteral("1"));
        c.Geral().SetCSC(QStringLiteral("CSC-DE-TESTE-0123"));
    }
    void TearDown() override { zvAuxiliar::TimeZoneConfGlobal().Assign(m_fuso); }

    NotaFiscal& nota(int modelo = 55)
    {
        m_nfe.Configuracoes().Geral().SetModeloDF(modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
        NotaFiscal& n = m_nfe.NotasFiscais().Add();
        n.NFe() = NFeExemplo(1, modelo);
        return n;
    }

    QTemporaryDir m_dir;
    zvAuxiliar::TTimeZoneConf m_fuso;
    TZvNFe m_nfe;
};

TEST_F(NotasFiscais, ANewEntryTakesTheSettingsAndTheFixedDefaults)
{
    TConfiguracoesNFe& c = m_nfe.Configuracoes();
    c.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    c.Geral().SetFormaEmissao(TpcnTipoEmissao::teOffLine);
    c.WebServices().SetAmbiente(TpcnTipoAmbiente::taProducao);
    TDANFEAnotador danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiNFCe;
    m_nfe.DANFE = &danfe;

    const TNFe& n = m_nfe.NotasFiscais().Add().NFe();
    EXPECT_EQ(n.Ide.modelo, 65);
    EXPECT_DOUBLE_EQ(n.infNFe.Versao, 4.0);
    EXPECT_EQ(n.Ide.tpAmb, TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(n.Ide.tpEmis, TpcnTipoEmissao::teOffLine);
    EXPECT_EQ(n.Ide.tpImp, TpcnTipoImpressao::tiNFCe);
    EXPECT_EQ(n.Ide.tpNF, TpcnTipoNFe::tnSaida);
    EXPECT_EQ(n.Ide.indPag, TpcnIndicadorPagamento::ipVista);
    EXPECT_EQ(n.Ide.verProc, "ZvNFe");
    EXPECT_EQ(n.Emit.EnderEmit.nro, "SEM NUMERO");
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Dest.EnderDest.xPais, "BRASIL");

    m_nfe.NotasFiscais().Insert(0).NFe().Ide.nNF = 7;
    EXPECT_EQ(m_nfe.NotasFiscais().Count(), 2);
    EXPECT_EQ(m_nfe.NotasFiscais().GetItem(0).NFe().Ide.nNF, 7);
    EXPECT_TRUE(erroNotasFiscaisTeste([&] { m_nfe.NotasFiscais().GetItem(2); }).contains(s("fora dos limites")));
    m_nfe.DANFE = nullptr;
}

TEST_F(NotasFiscais, ChecksOfAnEmptyList)
{
    QString erros = QStringLiteral("x");
    EXPECT_FALSE(m_nfe.NotasFiscais().VerificarAssinatura(erros));
    EXPECT_EQ(erros, "Nenhuma NFe carregada");
    EXPECT_FALSE(m_nfe.NotasFiscais().GravarTXT(m_dir.filePath("NFe.TXT")));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("NFe.TXT")));
}

TEST_F(NotasFiscais, PrintingGoesToTheLinkedDanfe)
{
    NotaFiscal& n = nota();
    const QString semDanfe = s("Componente DANFE não associado.");
    EXPECT_EQ(erroNotasFiscaisTeste([&] { n.Imprimir(); }), semDanfe);
    EXPECT_EQ(erroNotasFiscaisTeste([&] { m_nfe.NotasFiscais().ImprimirPDF(); }), semDanfe);

    TDANFEAnotador danfe;
    m_nfe.DANFE = &danfe;
    n.Imprimir();
    n.ImprimirPDF();
    m_nfe.NotasFiscais().Imprimir();
    m_nfe.NotasFiscais().ImprimirPDF(QStringLiteral("/tmp/lote.pdf"));
    EXPECT_EQ(danfe.impressos, (QList<const TNFe*>{&n.NFe(), nullptr}));
    EXPECT_EQ(danfe.pdfs, (QList<const TNFe*>{&n.NFe(), nullptr}));
    EXPECT_EQ(danfe.arquivos.last(), "/tmp/lote.pdf");
    m_nfe.DANFE = nullptr;
}

} // namespace
