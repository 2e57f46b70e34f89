#include "NFSeWTeste.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "support/PkiFiscal.h"
#include "support/Processo.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zvnfs;

namespace NFSeWTeste {

// What the layouts of their own take from the driver beyond the ABRASF note: Infisc's key,
// series, number and bare documents; the issuer's e-mail, a CNAE of digits and the lines'
// descriptions of EL; a numeric series and the taker's country for Equiplano; the nine-digit
// activity code and the series NF of ISSDSF.
void AcrescentaItensOficina(TNFSe& n)
{
    for (const char* d : {"Troca de óleo", "Alinhamento"}) {
        TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
        item.Descricao = QString::fromUtf8(d);
        item.Quantidade = TDecimal4::DeDouble(1);
        item.ValorUnitario = TDecimal4::DeDouble(750.0);
    }
}

void PreencheLayoutProprio(TNFSe& n, TnfseProvedor p)
{
    using P = TnfseProvedor;
    const auto digitos = [&n] {
        n.Prestador.Cnpj = ZvUtil::OnlyDigits(n.Prestador.Cnpj);
        n.Tomador.IdentificacaoTomador.CpfCnpj = ZvUtil::OnlyDigits(n.Tomador.IdentificacaoTomador.CpfCnpj);
        n.Tomador.Endereco.CEP = ZvUtil::OnlyDigits(n.Tomador.Endereco.CEP);
        n.Tomador.Contato.Telefone = ZvUtil::OnlyDigits(n.Tomador.Contato.Telefone);
    };
    switch (p) {
    case P::proInfisc:
    case P::proInfiscv11:
        digitos();
        n.ChaveNFSe = QStringLiteral("411226112223330001819800100000000121846");
        n.SeriePrestacao = QStringLiteral("1");
        n.Numero = QStringLiteral("15");
        n.ModeloNFSe = QStringLiteral("98");
        n.PrestadorServico.RazaoSocial = QStringLiteral("Oficina e Filhos Ltda");
        n.PrestadorServico.Endereco.Endereco = QStringLiteral("Rua XV");
        n.PrestadorServico.Endereco.Numero = QStringLiteral("10");
        n.PrestadorServico.Endereco.Bairro = QStringLiteral("Centro");
        n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("4305108");
        n.PrestadorServico.Endereco.UF = QStringLiteral("RS");
        n.PrestadorServico.Endereco.CEP = QStringLiteral("95020000");
        n.PrestadorServico.Endereco.CodigoPais = 1058;
        n.PrestadorServico.Endereco.xPais = QStringLiteral("Brasil");
        // Version 1.1 is Sapucaia do Sul's, whose schema wants the regime.
        if (p == P::proInfiscv11) {
            n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("4320008");
            n.PrestadorServico.Endereco.CEP = QStringLiteral("93210000");
            n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retSimplesNacional;
            // As the order's note fills the taker's country and its one item's codes.
            n.Tomador.Endereco.CodigoPais = 1058;
            n.Tomador.Endereco.xPais = QStringLiteral("BRASIL");
            for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
                n.Servico.ItemServico[i].CodServ = QStringLiteral("1401");
                n.Servico.ItemServico[i].CodLCServ = QStringLiteral("1401");
            }
        }
        break;
    case P::proEL:
        digitos();
        n.PrestadorServico.Contato.Email = QStringLiteral("oficina@exemplo.com.br");
        n.PrestadorServico.RazaoSocial = QStringLiteral("Oficina e Filhos Ltda");
        n.PrestadorServico.Endereco.Endereco = QStringLiteral("Rua XV");
        n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("3203205");
        n.PrestadorServico.Endereco.UF = QStringLiteral("ES");
        n.Servico.CodigoCnae = QStringLiteral("4520001");
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            TItemServicoCollectionItem& it = n.Servico.ItemServico[i];
            it.Discriminacao = it.Descricao;
            it.ValorServicos = it.ValorUnitario;
        }
        break;
    case P::proEquiplano:
        digitos();
        n.IdentificacaoRps.Serie = QStringLiteral("1");
        n.Tomador.Endereco.xPais = QStringLiteral("BRASIL");
        break;
    case P::proIssDSF:
        n.IdentificacaoRps.Serie.clear();
        n.Servico.CodigoCnae = QStringLiteral("452000100");
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = QStringLiteral("7770001");
        n.DataEmissaoRps = n.DataEmissao;
        n.PrestadorServico.RazaoSocial = QStringLiteral("Oficina e Filhos Ltda");
        n.OutrasInformacoes = QStringLiteral("Troca de óleo");
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i)
            n.Servico.ItemServico[i].ValorTotal = n.Servico.ItemServico[i].ValorUnitario;
        break;
    default: break;
    }
}

void PreencheNota(TNFSe& n, TVariante variante)
{
    n.IdentificacaoRps.Numero = QStringLiteral("123");
    n.IdentificacaoRps.Serie = QStringLiteral("A1");
    n.DataEmissao = ZvUtil::DateTimeToDays(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0)));
    n.Prestador.Cnpj = QStringLiteral("11.222.333/0001-81");
    n.Prestador.InscricaoMunicipal = QStringLiteral("12345");
    n.Prestador.cUF = 41;
    TDadosServico& s = n.Servico;
    s.Valores.ValorServicos = TDecimal4::DeDouble(1500.0);
    s.Valores.BaseCalculo = TDecimal4::DeDouble(1500.0);
    s.Valores.Aliquota = TDecimal4::DeDouble(5.0);
    s.Valores.ValorIss = TDecimal4::DeDouble(75.0);
    s.Valores.ValorLiquidoNfse = TDecimal4::DeDouble(1500.0);
    s.ItemListaServico = QStringLiteral("14.01");
    s.CodigoCnae = QStringLiteral("4520-0/01");
    s.CodigoTributacaoMunicipio = QStringLiteral("1401");
    s.Discriminacao = QStringLiteral("Troca de óleo;Alinhamento e balanceamento");
    s.CodigoMunicipio = QStringLiteral("4106902");
    s.MunicipioIncidencia = 4106902;
    if (variante == TVariante::Retido) {
        s.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
        s.Valores.ValorIssRetido = TDecimal4::DeDouble(75.0);
        s.Valores.ValorPis = TDecimal4::DeDouble(9.75);
        s.Valores.ValorCofins = TDecimal4::DeDouble(45.0);
        s.Valores.ValorIr = TDecimal4::DeDouble(22.5);
        s.Valores.ValorCsll = TDecimal4::DeDouble(15.0);
        s.Valores.DescontoIncondicionado = TDecimal4::DeDouble(10.0);
        s.Valores.DescontoCondicionado = TDecimal4::DeDouble(5.0);
        s.Valores.ValorLiquidoNfse = TDecimal4::DeDouble(1317.75);
        s.ResponsavelRetencao = TnfseResponsavelRetencao::ptTomador;
    }
    if (variante == TVariante::SemTomador)
        return;
    TDadosTomador& t = n.Tomador;
    t.RazaoSocial = QStringLiteral("João da Silva");
    t.Endereco.Endereco = QStringLiteral("Rua das Flores");
    t.Endereco.Numero = QStringLiteral("100");
    t.Endereco.Bairro = QStringLiteral("Centro");
    if (variante == TVariante::Exterior) {
        t.Endereco.CodigoMunicipio = QStringLiteral("9999999");
        t.Endereco.UF = QStringLiteral("EX");
        t.Endereco.CodigoPais = 1600;
        t.Contato.Email = QStringLiteral("joao@exemplo.com");
        return;
    }
    t.IdentificacaoTomador.CpfCnpj = QStringLiteral("111.444.777-35");
    t.Endereco.CodigoMunicipio = QStringLiteral("4106902");
    t.Endereco.UF = QStringLiteral("PR");
    t.Endereco.CEP = QStringLiteral("80010-000");
    t.Contato.Telefone = QStringLiteral("(41) 3333-4444");
    t.Contato.Email = QStringLiteral("joao@exemplo.com.br");
}

void Configura(TNFSeW& w, const TFamilia& f)
{
    w.ApplyLayOutXML(ProvedorToLayOutXML(f.provedor));
    TNFSeWClass& c = w.NFSeWClass();
    c.Provedor = f.provedor;
    c.URL = QString::fromLatin1(f.url);
    c.DefTipos = QString::fromLatin1(f.defTipos);
    c.ServicoEnviar = QString::fromLatin1(f.servicoEnviar);
    c.Prefixo4 = QString::fromLatin1(f.prefixo4);
    c.Identificador = QString::fromLatin1(f.identificador);
    c.VersaoNFSe = ProvedorToVersaoNFSe(f.provedor);
}

QString XmllintRps(const QByteArray& documento, const QString& schema)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("lote.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(documento) != documento.size())
        return QStringLiteral("não gravou ") + arquivo;
    f.close();
    QByteArray saida;
    const int rc = ExecutaPrograma(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                                               QStringLiteral("--schema"), schema, arquivo},
                                   &saida);
    return rc == 0 ? QString() : QString::fromUtf8(saida);
}

QString XmlsecVerifica(const QByteArray& xml, const QString& elemento, const QString& nameSpace,
                       const QString& caminhoAssinatura)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("assinado.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
        return QStringLiteral("não gravou");
    f.close();
    const QString no = nameSpace.isEmpty() ? elemento : nameSpace + QLatin1Char(':') + elemento;
    QStringList args{QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), PkiFiscal().caPem,
                     QStringLiteral("--id-attr:Id"), no};
    if (!caminhoAssinatura.isEmpty())
        args << QStringLiteral("--node-xpath") << caminhoAssinatura;
    QByteArray saida;
    const int rc = ExecutaPrograma(QStringLiteral("xmlsec1"), args << arquivo, &saida);
    return rc == 0 ? QString() : QString::fromUtf8(saida);
}

void ConfereGabarito(const QByteArray& xml, const QString& arquivo)
{
    if (qEnvironmentVariableIntValue("NFSE_GRAVAR_GOLDEN") == 1) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    EXPECT_EQ(f.readAll().toStdString(), xml.toStdString());
}

QString CampoRps(const QByteArray& xml, const char* tag)
{
    const QByteArray ini = QByteArray("<") + tag + ">";
    const qsizetype a = xml.indexOf(ini);
    if (a < 0)
        return QStringLiteral("(ausente)");
    const qsizetype b = xml.indexOf(QByteArray("</") + tag + ">", a);
    return QString::fromLatin1(xml.mid(a + ini.size(), b - a - ini.size()));
}

} // namespace NFSeWTeste

namespace NFSeWTeste {

void PreencheNotaDaFamilia(zvnfs::TNFSe& n, zvnfs::TnfseProvedor p)
{
    PreencheNota(n, TVariante::Base);
    n.Prestador.InscricaoMunicipal = QStringLiteral("24681357");
    for (const char* d : {"Troca de óleo", "Alinhamento"}) {
        zvnfs::TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
        item.Descricao = QString::fromUtf8(d);
        item.Quantidade = TDecimal4::DeDouble(1);
        item.ValorUnitario = TDecimal4::DeDouble(750.0);
    }
    PreencheLayoutProprio(n, p);
}

void ConfiguraEmpresa(zvnfs::TConfiguracoesNFSe& c, const QString& pasta, const QString& schemas, int codigoMunicipio)
{
    c.Geral().SetSSLLib(libOpenSSL);
    c.Certificados().SetDadosPFX(PkiFiscal().clienteEmpresaPfx);
    c.Certificados().SetSenha(PkiFiscal().senha);
    c.Arquivos().SetPathSalvar(pasta + QStringLiteral("/docs"));
    c.Arquivos().SetPathSchemas(schemas);
    c.WebServices().SetAmbiente(TpcnTipoAmbiente::taHomologacao);
    c.Geral().Emitente.CNPJ = QStringLiteral("11222333000181");
    c.Geral().Emitente.InscMun = QStringLiteral("24681357");
    c.Geral().Emitente.RazSocial = QStringLiteral("Oficina & Filhos Ltda");
    c.Geral().SetCodigoMunicipio(codigoMunicipio);
}

} // namespace NFSeWTeste
