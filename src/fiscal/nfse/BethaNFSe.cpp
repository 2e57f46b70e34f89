#include "fiscal/nfse/BethaNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/Transporte.h"
#include "fiscal/nfse/comum/CertificadoNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace FamiliaBetha {

QString TrataTexto(const QString& sTexto, bool bEsquerda, bool bZeros, bool bLimpa, int iTamanho)
{
    QString t = bLimpa ? Texto::LimpaString(sTexto) : sTexto;
    const int n = static_cast<int>(t.trimmed().size());
    if (n < iTamanho) {
        const QString enche(iTamanho - n, bZeros ? QLatin1Char('0') : QLatin1Char(' '));
        t = bEsquerda ? enche + t : t + enche;
    }
    return t.left(iTamanho);
}

QString RemoveAcentosXML(QString x)
{
    static const char16_t* const kPares[][2] = {
        {u"á", u"a"}, {u"Á", u"A"}, {u"â", u"a"}, {u"Â", u"A"}, {u"ã", u"a"}, {u"Ã", u"A"}, {u"à", u"a"},
        {u"À", u"A"}, {u"é", u"e"}, {u"É", u"E"}, {u"ê", u"e"}, {u"Ê", u"E"}, {u"í", u"i"}, {u"Í", u"I"},
        {u"ó", u"o"}, {u"Ó", u"O"}, {u"õ", u"o"}, {u"Õ", u"O"}, {u"ô", u"o"}, {u"Ô", u"O"}, {u"ú", u"u"},
        {u"Ú", u"U"}, {u"ü", u"u"}, {u"Ü", u"U"}, {u"ç", u"c"}, {u"Ç", u"C"}};
    for (const auto& p : kPares)
        x.replace(QString::fromUtf16(p[0]), QString::fromUtf16(p[1]));
    return x;
}

QString DevolveValorNode(const QString& sNode, const QString& sXML)
{
    const qsizetype p = sXML.indexOf(QLatin1Char('<') + sNode + QLatin1Char('>'));
    QString t = p < 0 ? sXML : sXML.mid(p);
    if (t.trimmed().isEmpty())
        return QStringLiteral("N/A");
    t = t.mid(t.indexOf(QLatin1Char('>')) + 1);
    const qsizetype fim = t.indexOf(QLatin1Char('<'));
    return fim < 0 ? t : t.left(fim);
}

QString AliquotaParaNFSe(double d) { return QString::number(d, 'f', 4); }

QString Escapa(const QString& sTexto)
{
    QString r;
    r.reserve(sTexto.size());
    for (const QChar c : sTexto) {
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\'': r += QLatin1String("&apos;"); break;
        default: r += c;
        }
    }
    return r;
}

QString Desescapa(const QString& sTexto)
{
    static const QRegularExpression entidade(QStringLiteral("&(amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);"));
    QString r;
    qsizetype de = 0;
    for (auto it = entidade.globalMatch(sTexto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += QStringView(sTexto).sliced(de, m.capturedStart() - de);
        const QString nome = m.captured(1);
        if (nome == QLatin1String("amp"))
            r += QLatin1Char('&');
        else if (nome == QLatin1String("lt"))
            r += QLatin1Char('<');
        else if (nome == QLatin1String("gt"))
            r += QLatin1Char('>');
        else if (nome == QLatin1String("quot"))
            r += QLatin1Char('"');
        else if (nome == QLatin1String("apos"))
            r += QLatin1Char('\'');
        else {
            bool ok = false;
            const uint cp = nome.startsWith(QLatin1String("#x")) ? nome.mid(2).toUInt(&ok, 16) : nome.mid(1).toUInt(&ok);
            if (ok && cp > 0 && cp < 0x110000)
                r += QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        }
        de = m.capturedEnd();
    }
    r += QStringView(sTexto).sliced(de);
    return r;
}

QString Elemento(const QString& sTag, const QString& sValor)
{
    return QLatin1Char('<') + sTag + QLatin1Char('>') + Escapa(sValor) + QLatin1String("</") + sTag + QLatin1Char('>');
}

QString TextoSituacaoLote(const QString& sSituacao)
{
    static const char* const kTextos[] = {"1 – Não Recebido", "2 – Não Processado", "3 – Processado com Erro",
                                          "4 – Processado com Sucesso"};
    const int n = sSituacao.trimmed().toInt();
    return sSituacao.trimmed().size() == 1 && n >= 1 && n <= 4 ? QString::fromUtf8(kTextos[n - 1]) : sSituacao;
}

QStringList ListaMensagens(const QString& sResposta, bool bRecuo)
{
    QStringList r;
    if (!sResposta.contains(QLatin1String("<ListaMensagemRetorno>")))
        return r;
    const QString recuo = bRecuo ? QStringLiteral("  ") : QString();
    QString resto = sResposta;
    for (int n = 1; resto.contains(QLatin1String("<MensagemRetorno>")); ++n) {
        const qsizetype ini = resto.indexOf(QLatin1String("<MensagemRetorno"));
        const qsizetype fim = resto.indexOf(QLatin1String("</MensagemRetorno>"), ini);
        if (ini < 0 || fim < 0)
            break;
        const QString m = resto.mid(ini, fim - ini);
        r << QStringLiteral("Mensagem de Retorno [%1]").arg(n);
        r << recuo + QStringLiteral("Codigo: ") + DevolveValorNode(QStringLiteral("Codigo"), m);
        r << recuo + QStringLiteral("Mensagem: ") + DevolveValorNode(QStringLiteral("Mensagem"), m);
        const QString correcao = m.contains(QLatin1String("<Correcao>")) ? DevolveValorNode(QStringLiteral("Correcao"), m) : QString();
        if (!correcao.trimmed().isEmpty())
            r << recuo + QStringLiteral("Correcao: ") + correcao;
        resto = resto.mid(fim + 18).trimmed();
    }
    return r;
}

QString GeraIdRPS(const QString& sCodMun, const QString& sNumRps, const QString& sCNPJ, const QString& sDataEmi)
{
    return QStringLiteral("RPS") + sCodMun + Texto::TrataTexto(sNumRps, true, true, false, 15) + Texto::LimpaString(sCNPJ)
           + sDataEmi;
}

namespace {

QString valor(const QString& tag, double d, const QString& prefixo = {})
{
    return Elemento(prefixo + tag, Texto::ValorParaNFSe(d));
}

// The taker's telephone as the schema takes it (8 to 11 digits), the country's code dropped;
// any other is left out, the contact being optional where a refused one refuses the whole RPS.
QString telefoneContato(const QString& sTelefone)
{
    QString d;
    for (const QChar c : sTelefone)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    if (d.size() > 11 && d.startsWith(QLatin1String("55")))
        d = d.mid(2);
    return d.size() >= 8 && d.size() <= 11 ? d : QString();
}

// The first address of the taker's e-mail (the field may list several) the schema's pattern takes.
QString emailContato(const QString& sEmail)
{
    static const QRegularExpression kEmail(QStringLiteral("^[A-Za-z0-9._-]+@[A-Za-z0-9._-]+[.][A-Za-z]+$"));
    for (const QString& e : sEmail.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts))
        if (e.size() <= 80 && kEmail.match(e).hasMatch())
            return e;
    return {};
}

// The taker's document: Cnpj past 11 characters, else Cpf.
QString documento(const QString& doc, const QString& prefixo)
{
    return Elemento(prefixo + (doc.trimmed().size() > 11 ? QStringLiteral("Cnpj") : QStringLiteral("Cpf")), doc.trimmed());
}

} // namespace

QString XmlRpsBetha(const TRpsBetha& r, const QString& sCNPJ, const QString& sIM)
{
    QString x = QStringLiteral("<Rps><InfRps Id=\"") + Escapa(r.sIdRPS) + QStringLiteral("\">");
    x += QStringLiteral("<IdentificacaoRps>") + Elemento(QStringLiteral("Numero"), r.sNumRPS)
         + Elemento(QStringLiteral("Serie"), r.sSerie) + Elemento(QStringLiteral("Tipo"), r.sTipoRPS)
         + QStringLiteral("</IdentificacaoRps>");
    x += Elemento(QStringLiteral("DataEmissao"), r.sEmissao) + Elemento(QStringLiteral("NaturezaOperacao"), r.sNatOpe);
    if (r.bRegEspecial)
        x += Elemento(QStringLiteral("RegimeEspecialTributacao"), r.sCNAE);
    x += Elemento(QStringLiteral("OptanteSimplesNacional"), r.sOpcSimples)
         + Elemento(QStringLiteral("IncentivadorCultural"), r.sIncentCult) + Elemento(QStringLiteral("Status"), r.sStatus);
    x += QStringLiteral("<Servico><Valores>");
    // A value of zero is left out; IssRetido always goes.
    const auto positivo = [&](const char* tag, double d) {
        if (TCentavos::DeReais(d).Positivo())
            x += valor(QString::fromLatin1(tag), d);
    };
    positivo("ValorServicos", r.dValorSV);
    positivo("ValorDeducoes", r.dValorDedu);
    positivo("ValorPis", r.dPis);
    positivo("ValorCofins", r.dCofins);
    positivo("ValorInss", r.dInss);
    positivo("ValorIr", r.dIR);
    positivo("ValorCsll", r.dCsll);
    x += Elemento(QStringLiteral("IssRetido"), r.sIssRet);
    positivo("ValorIss", r.dIss);
    positivo("OutrasRetencoes", r.dOutrasRet);
    positivo("BaseCalculo", r.dBcCalc);
    if (r.dAliquota > 0)
        x += Elemento(QStringLiteral("Aliquota"), AliquotaParaNFSe(r.dAliquota / 100));
    positivo("ValorLiquidoNfse", r.dValLiqNFSe);
    positivo("ValorIssRetido", r.dIssRet);
    positivo("DescontoCondicionado", r.dDescCond);
    positivo("DescontoIncondicionado", r.dDescIncond);
    x += QStringLiteral("</Valores>") + Elemento(QStringLiteral("ItemListaServico"), r.sItemListaServico);
    if (!r.sCodTribMun.trimmed().isEmpty())
        x += Elemento(QStringLiteral("CodigoTributacaoMunicipio"), r.sCodTribMun);
    x += Elemento(QStringLiteral("Discriminacao"), r.sDiscriminacao) + Elemento(QStringLiteral("CodigoMunicipio"), r.sCodMun)
         + QStringLiteral("</Servico>");
    x += QStringLiteral("<Prestador>") + Elemento(QStringLiteral("Cnpj"), sCNPJ) + Elemento(QStringLiteral("InscricaoMunicipal"), sIM)
         + QStringLiteral("</Prestador>");
    x += QStringLiteral("<Tomador><IdentificacaoTomador><CpfCnpj>") + documento(r.sCpfCnpjCli, {})
         + QStringLiteral("</CpfCnpj></IdentificacaoTomador>") + Elemento(QStringLiteral("RazaoSocial"), r.sRazSocCli);
    x += QStringLiteral("<Endereco>") + Elemento(QStringLiteral("Endereco"), r.sEndCli.trimmed())
         + Elemento(QStringLiteral("Numero"), r.sNumEndCli);
    if (!r.sCompleCli.trimmed().isEmpty())
        x += Elemento(QStringLiteral("Complemento"), r.sCompleCli);
    x += Elemento(QStringLiteral("Bairro"), r.sBaiCli) + Elemento(QStringLiteral("CodigoMunicipio"), r.sCodMunCli)
         + Elemento(QStringLiteral("Uf"), r.sUFCli) + Elemento(QStringLiteral("Cep"), r.sCEPCli) + QStringLiteral("</Endereco>");
    // A blank telephone or e-mail, or one the schema refuses, is left out.
    const QString tel = telefoneContato(r.sTelefone), email = emailContato(r.sEmail);
    if (!tel.isEmpty() || !email.isEmpty()) {
        x += QStringLiteral("<Contato>");
        if (!tel.isEmpty())
            x += Elemento(QStringLiteral("Telefone"), tel);
        if (!email.isEmpty())
            x += Elemento(QStringLiteral("Email"), email);
        x += QStringLiteral("</Contato>");
    }
    x += QStringLiteral("</Tomador></InfRps></Rps>");
    return RemoveAcentosXML(x);
}

QString XmlRpsGinfes(const TRpsBetha& r, const QString& sCNPJ, const QString& sIM, const QString& sNsTipos)
{
    const QString t = QStringLiteral("tipos:");
    auto e = [&](const char* tag, const QString& v) { return Elemento(t + QLatin1String(tag), v); };
    QString x = QStringLiteral("<tipos:Rps xmlns:tipos=\"") + sNsTipos + QStringLiteral("\"><tipos:InfRps Id=\"")
                + Escapa(r.sIdRPS) + QStringLiteral("\">");
    x += QStringLiteral("<tipos:IdentificacaoRps>") + e("Numero", r.sNumRPS) + e("Serie", r.sSerie) + e("Tipo", r.sTipoRPS)
         + QStringLiteral("</tipos:IdentificacaoRps>") + e("DataEmissao", r.sEmissao) + e("NaturezaOperacao", r.sNatOpe);
    if (r.bRegEspecial)
        x += e("RegimeEspecialTributacao", r.sCNAE);
    x += e("OptanteSimplesNacional", r.sOpcSimples) + e("IncentivadorCultural", r.sIncentCult) + e("Status", r.sStatus);
    // Every value goes, zero as "0.00"; a discount only when there is one: it lowers the base
    // and the net beside it, so the note states it.
    x += QStringLiteral("<tipos:Servico><tipos:Valores>") + valor(QStringLiteral("ValorServicos"), r.dValorSV, t)
         + valor(QStringLiteral("ValorDeducoes"), r.dValorDedu, t) + valor(QStringLiteral("ValorPis"), r.dPis, t)
         + valor(QStringLiteral("ValorCofins"), r.dCofins, t) + valor(QStringLiteral("ValorInss"), r.dInss, t)
         + valor(QStringLiteral("ValorIr"), r.dIR, t) + valor(QStringLiteral("ValorCsll"), r.dCsll, t) + e("IssRetido", r.sIssRet)
         + valor(QStringLiteral("ValorIss"), r.dIss, t) + valor(QStringLiteral("ValorIssRetido"), r.dIssRet, t)
         + valor(QStringLiteral("OutrasRetencoes"), r.dOutrasRet, t) + valor(QStringLiteral("BaseCalculo"), r.dBcCalc, t)
         + e("Aliquota", AliquotaParaNFSe(r.dAliquota / 100)) + valor(QStringLiteral("ValorLiquidoNfse"), r.dValLiqNFSe, t);
    if (TCentavos::DeReais(r.dDescIncond).Positivo())
        x += valor(QStringLiteral("DescontoIncondicionado"), r.dDescIncond, t);
    if (TCentavos::DeReais(r.dDescCond).Positivo())
        x += valor(QStringLiteral("DescontoCondicionado"), r.dDescCond, t);
    x += QStringLiteral("</tipos:Valores>");
    // The municipal code goes when there is one: the provider's schema refuses it empty.
    x += e("ItemListaServico", r.sItemListaServico)
         + (r.sCodTribMun.trimmed().isEmpty() ? QString() : e("CodigoTributacaoMunicipio", r.sCodTribMun.trimmed()))
         + e("Discriminacao", r.sDiscriminacao) + e("CodigoMunicipio", r.sCodMun) + QStringLiteral("</tipos:Servico>");
    x += QStringLiteral("<tipos:Prestador>") + e("Cnpj", sCNPJ) + e("InscricaoMunicipal", sIM) + QStringLiteral("</tipos:Prestador>");
    x += QStringLiteral("<tipos:Tomador><tipos:IdentificacaoTomador><tipos:CpfCnpj>") + documento(r.sCpfCnpjCli, t)
         + QStringLiteral("</tipos:CpfCnpj></tipos:IdentificacaoTomador>") + e("RazaoSocial", r.sRazSocCli)
         + QStringLiteral("<tipos:Endereco>") + e("Endereco", r.sEndCli.trimmed()) + e("Numero", r.sNumEndCli)
         + e("Bairro", r.sBaiCli) + e("CodigoMunicipio", r.sCodMunCli) + e("Uf", r.sUFCli)
         + e("Cep", Texto::LimpaString(r.sCEPCli)) + QStringLiteral("</tipos:Endereco></tipos:Tomador>");
    x += QStringLiteral("</tipos:InfRps></tipos:Rps>");
    return RemoveAcentosXML(x);
}

void LeEmpresa(TDMPrincipal& p, QString& sCNPJ, QString& sIM, QString& sCodMun)
{
    QSqlQuery a = Sql::Consulta(p.DBAUTO(), s("SELECT FIRST 1 CM_CNPJ, CM_INS_MUN, CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    if (a.next()) {
        sCNPJ = Texto::LimpaString(a.value(0).toString()).remove(QLatin1Char(' '));
        sIM = a.value(1).toString();
        sCodMun = a.value(2).toString().trimmed();
    }
}

// The data message inside a signed envelope, from its opening tag to its closing one.
QByteArray MensagemDoEnvelope(const QByteArray& envelope, const QString& sElemento)
{
    const QByteArray abre = "<" + sElemento.toUtf8(), fecha = "</" + sElemento.toUtf8() + ">";
    const qsizetype ini = envelope.indexOf(abre), fim = envelope.lastIndexOf(fecha);
    return ini < 0 || fim < ini ? QByteArray() : envelope.mid(ini, fim + fecha.size() - ini);
}

} // namespace FamiliaBetha

namespace {

const QString kNsSoap11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QString hostConfig(const char* chave, const char* padrao)
{
    return Instalacao::Config(QString::fromLatin1(chave), QString::fromLatin1(padrao)).toString().trimmed();
}

// The reply's bytes as text: UTF-8, or the 8-bit page when they are not.
QString textoResposta(const QByteArray& b)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8(b);
    if (utf8.hasError())
        t = QString::fromLatin1(b);
    return t;
}

QString semQuebras(QString t)
{
    t.remove(QLatin1Char('\n'));
    t.remove(QLatin1Char('\r'));
    return t;
}

} // namespace

QString TFrmNFse_Betha::HostBetha() { return hostConfig("NFSe/Betha/Host", "e-gov.betha.com.br"); }
QString TFrmNFse_Betha::HostNamespaceBetha() { return hostConfig("NFSe/Betha/HostNamespace", "www.betha.com.br"); }
QString TFrmNFse_Ginfes::HostGinfes(bool bTeste)
{
    return bTeste ? hostConfig("NFSe/Ginfes/HostHomologacao", "homologacao.ginfes.com.br")
                  : hostConfig("NFSe/Ginfes/HostProducao", "producao.ginfes.com.br");
}
QString TFrmNFse_Ginfes::HostNamespaceGinfes() { return hostConfig("NFSe/Ginfes/HostNamespace", "www.ginfes.com.br"); }

TFrmNFse_Betha::TFrmNFse_Betha(TDMPrincipal& principal, IJanelasNFSeZv& janelas)
    : m_p(principal), m_janelas(janelas), m_msg(principal.Mensagens())
{
}

TFrmNFse_Betha::~TFrmNFse_Betha() = default;

void TFrmNFse_Betha::CarregaConfiguracoes()
{
    QSqlDatabase db = m_p.DBAUTO();
    FamiliaBetha::LeEmpresa(m_p, sCNPJEmpresa, sIMEmpresa, sCodMunIbge);
    QSqlQuery c = Sql::Consulta(
        db, s("SELECT CM_AMB_ENT, CM_TIP_CERT, CM_THU_PRT, CM_SENHA_CERT FROM TAB_CFG_NFSE_BETHA WHERE CM_COD_CFG_BETHA = 1"));
    if (c.next()) {
        bTeste = c.value(0).toString().trimmed() != QLatin1String("P");
        bCertA3 = c.value(1).toString().trimmed() != QLatin1String("A1");
        sThumbPrint = c.value(2).toString().trimmed();
        senhaCertificado = Instalacao::Decifra(c.value(3).toString()).toUtf8();
    }
    m_ssl.reset();
}

QString TFrmNFse_Betha::GeraIdRPS(const QString& sCodMun, const QString& sNumRps, const QString& sDataEmi) const
{
    return FamiliaBetha::GeraIdRPS(sCodMun, sNumRps, sCNPJEmpresa, sDataEmi);
}

TDFeSSL& TFrmNFse_Betha::ssl()
{
    if (m_ssl)
        return *m_ssl;
    // The certificate of the thumbprint from this computer's store (the folder's PFX files, opened
    // with the password of the family's own settings, and the tokens); none found: nothing is sent.
    TCertificadoNFSe cert;
    cert.sThumb = sThumbPrint.trimmed();
    cert.bA3 = bCertA3;
    cert.senha = senhaCertificado;
    auto ssl = std::make_unique<TDFeSSL>();
    CertificadoNFSe::Prepara(*ssl, cert);
    TDFeHttpOpenSSL::Registrar();
    ssl->SetSSLHttpLib(httpOpenSSL);
    ssl->ArquivoCertificadosConfiaveis = Instalacao::Config(QStringLiteral("NFe/CertificadosConfiaveis")).toString().trimmed();
    ssl->TimeOut = TempoLimite();
    ssl->TempoResposta = ssl->TimeOut;
    m_ssl = std::move(ssl);
    return *m_ssl;
}

QByteArray TFrmNFse_Betha::assina(const QByteArray& xml, const QString& sDoc, const QString& sInf)
{
    return ssl().Assinar(xml, sDoc, sInf);
}

QString TFrmNFse_Betha::NamespaceBetha() const
{
    return QStringLiteral("http://") + HostNamespaceBetha() + QStringLiteral("/e-nota-contribuinte-ws");
}

TFrmNFse_Betha::TServico TFrmNFse_Betha::Servico(const QString& sCaminho) const
{
    const QString caminho = (bTeste ? QStringLiteral("/e-nota-contribuinte-test-ws/") : QStringLiteral("/e-nota-contribuinte-ws/"))
                            + sCaminho;
    return {QStringLiteral("https://") + HostBetha() + caminho + QStringLiteral("?wsdl"),
            QStringLiteral("https://") + HostBetha() + caminho, QStringLiteral("text/xml; charset=utf-8")};
}

QByteArray TFrmNFse_Betha::Envelope(const QString& sElemento, const QByteArray& conteudo) const
{
    const QString ns = NamespaceBetha();
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"%1\" xmlns:e=\"%2\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Header/><soap:Body>")
               .arg(kNsSoap11, ns)
               .toUtf8()
           + conteudo + "</soap:Body></soap:Envelope>\r\n";
    Q_UNUSED(sElemento);
}

QByteArray TFrmNFse_Betha::MontaEnvio(const QString& sLote, const QString& sNumLote, const TRpsBetha& rps, TServico& servico)
{
    servico = Servico(QStringLiteral("recepcionarLoteRps"));
    const QString ns = NamespaceBetha();
    // The message goes inline in the SOAP body and its transforms are inclusive canonical XML, so
    // the envelope's namespaces enter every digest: the envelope is made first and the RPS, then
    // the lote over it, are signed inside it, on the very bytes the provider reads.
    const QString msg = QStringLiteral("<e:EnviarLoteRpsEnvio xmlns:e=\"") + ns + QStringLiteral("\"><LoteRps Id=\"") + FamiliaBetha::Escapa(sLote)
                        + QStringLiteral("\">") + FamiliaBetha::Elemento(QStringLiteral("NumeroLote"), sNumLote)
                        + FamiliaBetha::Elemento(QStringLiteral("Cnpj"), sCNPJEmpresa) + FamiliaBetha::Elemento(QStringLiteral("InscricaoMunicipal"), sIMEmpresa)
                        + QStringLiteral("<QuantidadeRps>1</QuantidadeRps><ListaRps>") + FamiliaBetha::XmlRpsBetha(rps, sCNPJEmpresa, sIMEmpresa)
                        + QStringLiteral("</ListaRps></LoteRps></e:EnviarLoteRpsEnvio>");
    QByteArray x = assina(Envelope(QStringLiteral("EnviarLoteRpsEnvio"), msg.toUtf8()), QStringLiteral("Rps"), QStringLiteral("InfRps"));
    x = assina(x, QStringLiteral("e:EnviarLoteRpsEnvio"), QStringLiteral("LoteRps"));
    m_ultimaMensagem = FamiliaBetha::MensagemDoEnvelope(x, QStringLiteral("e:EnviarLoteRpsEnvio"));
    return x;
}

bool TFrmNFse_Betha::posta(const TServico& servico, const QByteArray& pedido, QString& resposta)
{
    m_ultimoPedido = pedido;
    m_requisicaoEnviada = false;
    m_respondida = false;
    QByteArray corpo;
    try {
        QByteArray envio = pedido;
        corpo = ssl().Enviar(envio, servico.sUrl, servico.sAcao, servico.sTipo);
    } catch (const std::exception& e) {
        m_requisicaoEnviada = m_ssl && m_ssl->GetRequisicaoEnviada();
        m_janelas.FimProgresso();
        m_msg.Aviso(DesfechoEnvioNFSe::SemComunicacao(m_requisicaoEnviada) + QString::fromUtf8(e.what()), kAviso);
        return false;
    }
    m_requisicaoEnviada = true;
    m_respondida = true;
    m_janelas.FimProgresso();
    resposta = FamiliaBetha::RemoveAcentosXML(FamiliaBetha::Desescapa(textoResposta(corpo)));
    return true;
}

bool TFrmNFse_Betha::EnviodeRPS(const QString& sLote, const QString& sNumLote, const TRpsBetha& rps)
{
    m_janelas.Progresso(QStringLiteral("ENVIANDO LOTE RPS"));
    TServico servico;
    QByteArray pedido;
    try {
        pedido = MontaEnvio(sLote, sNumLote, rps, servico);
    } catch (const std::exception& e) {
        m_janelas.FimProgresso();
        m_msg.Aviso(QString::fromUtf8(e.what()), kAviso);
        return false;
    }
    // Taken for this send: another station that took it first sends it, this one does not.
    const QString pr = Codigo(TSituacaoRps::Preparado), ev = Codigo(TSituacaoRps::Enviado);
    if (!MudancaRpsNFSe::Toma(m_p.DBAUTO(), TabelasRpsNFSe::kBetha, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kBetha, TTransicaoRpsNFSe::Toma, {s("CM_NUM_PROT = NULL"), s("CM_DAT_ENV_LIM = DATEADD(MILLISECOND, CAST(? AS INTEGER), CURRENT_TIMESTAMP)")}, {DuracaoMaximaEnvio()}),
                              m_msg, MudancaRpsNFSe::kJaEnviado, [this] { m_janelas.FimProgresso(); }))
        return false;
    QString resp;
    if (!posta(servico, pedido, resp)) {
        // A request that never reached the provider gives the RPS back; one that may have
        // reached it stays sent, for the next consult.
        if (!m_requisicaoEnviada)
            MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kBetha, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kBetha, TTransicaoRpsNFSe::Devolucao));
        return false;
    }
    const QString prot = FamiliaBetha::DevolveValorNode(QStringLiteral("Protocolo"), resp).trimmed();
    TRetornoNFSeZv r{QStringLiteral("ENVIO DE LOTE - RPS"), {}};
    if (prot.isEmpty() || prot == QLatin1String("N/A") || !resp.contains(QLatin1String("<Protocolo>"))) {
        MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kBetha, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kBetha, TTransicaoRpsNFSe::Devolucao));
        r.paineis << QStringLiteral("Falha no envio do lote") << FamiliaBetha::ListaMensagens(resp, true);
        m_janelas.Retorno(r);
        m_msg.Informacao(s("Não foi possível fazer o ENVIO DE LOTE."), s("Informação"));
        return false;
    }
    // Only while still sent: another station may have recorded the note meanwhile.
    MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kBetha, iCodRps, TTransicaoRpsNFSe::Recebimento, {s("CM_NUM_PROT = ?")}, {prot.left(50)});
    r.paineis << s("Informações do Lote ") << s("Número do Lote: ") + FamiliaBetha::DevolveValorNode(QStringLiteral("NumeroLote"), resp)
              << s("Data do Recebimento: ") + FamiliaBetha::DevolveValorNode(QStringLiteral("DataRecebimento"), resp)
              << QStringLiteral("Protocolo: ") + prot << FamiliaBetha::ListaMensagens(resp, true);
    m_janelas.Retorno(r);
    return true;
}

int TFrmNFse_Betha::TempoLimite() { return Instalacao::Config(QStringLiteral("NFSe/TempoLimite"), 30000).toInt(); }

// The connection and the reply may each take the time-out; a margin for signing and the
// database's own steps.
int TFrmNFse_Betha::DuracaoMaximaEnvio() { return 2 * TempoLimite() + 10000; }

bool TFrmNFse_Betha::DevolveNaoRecebido(int iRps)
{
    // The limit the sending station wrote: a send taken before it existed has none.
    return MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kBetha, iRps,
                                 MudancaRpsNFSe::TransicaoSe(TabelasRpsNFSe::kBetha, TTransicaoRpsNFSe::Devolucao,
                                                             s("CM_NUM_PROT IS NULL AND (CM_DAT_ENV_LIM IS NULL OR CM_DAT_ENV_LIM < CURRENT_TIMESTAMP)")));
}

QString TFrmNFse_Betha::ConsultarLote(const QString& sProtocolo)
{
    m_janelas.Progresso(QStringLiteral("CONSULTANDO LOTE DE RPS"));
    QByteArray pedido;
    TServico servico;
    const QString prestador = QStringLiteral("<Prestador>") + FamiliaBetha::Elemento(QStringLiteral("Cnpj"), sCNPJEmpresa)
                              + FamiliaBetha::Elemento(QStringLiteral("InscricaoMunicipal"), sIMEmpresa) + QStringLiteral("</Prestador>");
    if (Familia() == QLatin1String("GINFES")) {
        servico = Servico(QStringLiteral("ConsultarSituacaoLoteRpsV3"));
        const QString ns = QStringLiteral("http://") + TFrmNFse_Ginfes::HostNamespaceGinfes();
        const QString m = QStringLiteral("<ConsultarSituacaoLoteRpsEnvio xmlns=\"%1/servico_consultar_situacao_lote_rps_envio_v03.xsd\" "
                                         "xmlns:tipos=\"%1/tipos_v03.xsd\"><Prestador>")
                              .arg(ns)
                          + FamiliaBetha::Elemento(QStringLiteral("tipos:Cnpj"), sCNPJEmpresa)
                          + FamiliaBetha::Elemento(QStringLiteral("tipos:InscricaoMunicipal"), sIMEmpresa) + QStringLiteral("</Prestador>")
                          + FamiliaBetha::Elemento(QStringLiteral("Protocolo"), sProtocolo) + QStringLiteral("</ConsultarSituacaoLoteRpsEnvio>");
        m_ultimaMensagem = m.toUtf8();
        pedido = Envelope(QStringLiteral("ConsultarSituacaoLoteRpsV3"), m.toUtf8());
    } else {
        servico = Servico(QStringLiteral("consultarSituacaoLoteRps"));
        const QString m = QStringLiteral("<e:ConsultarSituacaoLoteRpsEnvio xmlns:e=\"") + NamespaceBetha() + QStringLiteral("\">")
                          + prestador + FamiliaBetha::Elemento(QStringLiteral("Protocolo"), sProtocolo)
                          + QStringLiteral("</e:ConsultarSituacaoLoteRpsEnvio>");
        m_ultimaMensagem = m.toUtf8();
        pedido = Envelope(QStringLiteral("ConsultarSituacaoLoteRpsEnvio"), m.toUtf8());
    }
    QString resp;
    if (!posta(servico, pedido, resp))
        return QStringLiteral("0");
    const QString situ = resp.contains(QLatin1String("<Situacao>")) ? FamiliaBetha::DevolveValorNode(QStringLiteral("Situacao"), resp).trimmed()
                                                                     : QString();
    TRetornoNFSeZv r{QStringLiteral("CONSULTA DE LOTE - RPS"), {}};
    if (situ.isEmpty()) {
        r.paineis << FamiliaBetha::ListaMensagens(resp, false);
        m_janelas.Retorno(r);
        return QStringLiteral("0");
    }
    // A reply without a protocol keeps the one stored: later consults of the lote need it.
    const QString prot = resp.contains(QLatin1String("<Protocolo>")) ? FamiliaBetha::DevolveValorNode(QStringLiteral("Protocolo"), resp).trimmed()
                                                                      : QString();
    // Sent again only from prepared or sent: a consult answering late never undoes a note.
    MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kBetha, iCodRps, TTransicaoRpsNFSe::Recebimento,
                                  {s("CM_NUM_PROT = COALESCE(NULLIF(?, ''), CM_NUM_PROT)")}, {prot.left(50)});
    r.paineis << s("Informações do Lote ") << s("Número do Lote: ") + FamiliaBetha::DevolveValorNode(QStringLiteral("NumeroLote"), resp)
              << s("Situação do Lote: ") + FamiliaBetha::TextoSituacaoLote(situ) << FamiliaBetha::ListaMensagens(resp, true);
    m_janelas.Retorno(r);
    return situ;
}

QString TFrmNFse_Betha::ConsultarNFSeRPS(const QString& sNumRPS, const QString& sSerie, const QString& sTipoRPS)
{
    m_janelas.Progresso(QStringLiteral("CONSULTANDO NFS-e por RPS"));
    const bool bGinfes = Familia() == QLatin1String("GINFES");
    const QString p = bGinfes ? QStringLiteral("tipos:") : QString();
    const QString ident = QStringLiteral("<IdentificacaoRps>") + FamiliaBetha::Elemento(p + QStringLiteral("Numero"), sNumRPS)
                          + FamiliaBetha::Elemento(p + QStringLiteral("Serie"), sSerie) + FamiliaBetha::Elemento(p + QStringLiteral("Tipo"), sTipoRPS)
                          + QStringLiteral("</IdentificacaoRps><Prestador>") + FamiliaBetha::Elemento(p + QStringLiteral("Cnpj"), sCNPJEmpresa)
                          + FamiliaBetha::Elemento(p + QStringLiteral("InscricaoMunicipal"), sIMEmpresa) + QStringLiteral("</Prestador>");
    TServico servico;
    QString m;
    if (bGinfes) {
        servico = Servico(QStringLiteral("ConsultarNfsePorRpsV3"));
        m = QStringLiteral("<ConsultarNfseRpsEnvio xmlns=\"%1/servico_consultar_nfse_rps_envio_v03.xsd\" xmlns:tipos=\"%1/tipos_v03.xsd\">")
                .arg(QStringLiteral("http://") + TFrmNFse_Ginfes::HostNamespaceGinfes())
            + ident + QStringLiteral("</ConsultarNfseRpsEnvio>");
    } else {
        servico = Servico(QStringLiteral("consultarNfsePorRps"));
        // Betha's schema names this request ConsultarNfsePorRpsEnvio (Ginfes's drops the "Por").
        m = QStringLiteral("<e:ConsultarNfsePorRpsEnvio xmlns:e=\"") + NamespaceBetha() + QStringLiteral("\">") + ident
            + QStringLiteral("</e:ConsultarNfsePorRpsEnvio>");
    }
    m_ultimaMensagem = m.toUtf8();
    QString resp;
    if (!posta(servico, Envelope(bGinfes ? QStringLiteral("ConsultarNfsePorRpsV3") : QStringLiteral("ConsultarNfsePorRpsEnvio"), m.toUtf8()),
               resp))
        return QStringLiteral("MSG");
    resp.remove(QRegularExpression(QStringLiteral("<(ns[0-9]+:)?Signature\\s*/>")));
    TRetornoNFSeZv r{QStringLiteral("CONSULTA DE NFS-e POR RPS"), {}};
    // The providers' schemas name the note CompNfse, or give Betha's Nfse bare in this reply;
    // ComplNfse is still read.
    qsizetype ini = -1, fim = -1, abre = 0;
    for (const QString tag : {QStringLiteral("CompNfse"), QStringLiteral("ComplNfse"), QStringLiteral("Nfse")}) {
        ini = resp.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
        fim = ini < 0 ? -1 : resp.indexOf(QLatin1String("</") + tag + QLatin1Char('>'), ini);
        abre = tag.size() + 2;
        if (ini >= 0 && fim >= 0)
            break;
    }
    if (ini < 0 || fim < 0 || resp.contains(QLatin1String("<MensagemRetorno>"))) {
        r.paineis << FamiliaBetha::ListaMensagens(resp, false);
        m_janelas.Retorno(r);
        return QStringLiteral("MSG");
    }
    const QString nota = resp.mid(ini + abre, fim - ini - abre);
    const qsizetype ci = nota.indexOf(QLatin1String("<InfConfirmacaoCancelamento"));
    const qsizetype cf = ci < 0 ? -1 : nota.indexOf(QLatin1String("</InfConfirmacaoCancelamento>"), ci);
    const QString canc = ci < 0 || cf < 0 ? QString() : nota.mid(ci, cf - ci);
    const bool bCancelada = !canc.isEmpty() && FamiliaBetha::DevolveValorNode(QStringLiteral("Sucesso"), canc).trimmed() == QLatin1String("true");
    const QString numero = FamiliaBetha::DevolveValorNode(QStringLiteral("Numero"), nota).trimmed();
    QString sResultado;
    if (!bCancelada) {
        // Recorded as issued only over the data it was issued with (the RPS may have changed
        // after a send whose answer was lost).
        const QVariantMap g = Sql::PrimeiraLinha(m_p.DBAUTO(),
                                                 s("SELECT r.CM_VAL_SV, r.CM_SITU_RPS, c.CM_CNPJ_CLI FROM TAB_RPS_BETHA r "
                                                   "LEFT JOIN TAB_CAD_CLI c ON c.CM_COD_CLI = r.CM_COD_CLI WHERE r.CM_COD_RPS_BETHA = ?"),
                                                 {iCodRps});
        const QStringList diferencas = DesfechoEnvioNFSe::DiferencasNota(
            nota, {sNumRPS, sSerie, Dinheiro::Centavos(g.value(s("CM_VAL_SV"))), g.value(s("CM_CNPJ_CLI")).toString()});
        if (!g.isEmpty() && !diferencas.isEmpty()) {
            r.paineis << s("Número: ") + numero << s("Situação: DADOS DIFERENTES DOS GRAVADOS") << diferencas;
            m_janelas.Retorno(r);
            m_msg.Aviso(DesfechoEnvioNFSe::AvisoDiferencas(numero, diferencas,
                                                           TabelasRpsNFSe::kBetha.Texto(g.value(s("CM_SITU_RPS")).toString().trimmed())),
                        kAviso);
            return QStringLiteral("DIF");
        }
        sResultado = Codigo(TSituacaoRps::Emitido);
        // Only an address of the web may be opened later.
        QString url = TextoDoValor(FamiliaBetha::DevolveValorNode(QStringLiteral("OutrasInformacoes"), nota)).trimmed();
        const QUrl u(url);
        if (!(u.isValid() && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http"))))
            url.clear();
        bool ok = false;
        const int iNum = numero.toInt(&ok);
        // The state, the note and its address are stored even when the number does not read.
        MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kBetha, iCodRps, TTransicaoRpsNFSe::Emissao,
                                      {s("CM_XML_NFSE = ?"), s("CM_URL_NFSE = ?"), s("CM_NUM_NFSE = COALESCE(?, CM_NUM_NFSE)")},
                                      {nota, url.left(500), ok ? QVariant(iNum) : QVariant(QMetaType::fromType<int>())});
        if (!ok)
            m_msg.Aviso(s("A NFS-e foi emitida, mas o número informado pelo provedor (") + numero
                            + s(") não pôde ser lido. Consulte a NFS-e no site da prefeitura."),
                        kAviso);
    } else {
        sResultado = Codigo(TSituacaoRps::Cancelado);
        MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kBetha, iCodRps, TTransicaoRpsNFSe::Cancelamento, {s("CM_XML_NFSE = ?")}, {nota});
    }
    r.paineis << s("Informações da NFS-e ") << s("Número: ") + numero
              << s("Código de Verificação: ") + FamiliaBetha::DevolveValorNode(QStringLiteral("CodigoVerificacao"), nota)
              << s("Emissão: ") + FamiliaBetha::DevolveValorNode(QStringLiteral("DataEmissao"), nota)
              << (bCancelada ? s("Situação: CANCELADA") : s("Situação: EMITIDA"));
    m_janelas.Retorno(r);
    return sResultado;
}

bool TFrmNFse_Betha::CancelarNFSe(const QString& sNumNFSe, const QString& sNumRps)
{
    m_janelas.Progresso(QStringLiteral("CANCELANDO NFS-e"));
    const bool bGinfes = Familia() == QLatin1String("GINFES");
    const QString id = Texto::TrataTexto(sNumRps, true, true, false, 15);
    const QString p = bGinfes ? QStringLiteral("tipos:") : QString();
    QString pedido = QStringLiteral("<Pedido><") + p + QStringLiteral("InfPedidoCancelamento Id=\"") + FamiliaBetha::Escapa(id)
                     + QStringLiteral("\"><") + p + QStringLiteral("IdentificacaoNfse>") + FamiliaBetha::Elemento(p + QStringLiteral("Numero"), sNumNFSe)
                     + FamiliaBetha::Elemento(p + QStringLiteral("Cnpj"), sCNPJEmpresa) + FamiliaBetha::Elemento(p + QStringLiteral("InscricaoMunicipal"), sIMEmpresa)
                     + FamiliaBetha::Elemento(p + QStringLiteral("CodigoMunicipio"), sCodMunIbge) + QStringLiteral("</") + p
                     + QStringLiteral("IdentificacaoNfse>") + FamiliaBetha::Elemento(p + QStringLiteral("CodigoCancelamento"), QStringLiteral("1"))
                     + QStringLiteral("</") + p + QStringLiteral("InfPedidoCancelamento></Pedido>");
    TServico servico;
    QString m;
    if (bGinfes) {
        servico = Servico(QStringLiteral("CancelarNfseV3"));
        const QString ns = QStringLiteral("http://") + TFrmNFse_Ginfes::HostNamespaceGinfes();
        m = QStringLiteral("<can:CancelarNfseEnvio xmlns:can=\"%1/servico_cancelar_nfse_envio_v03.xsd\" xmlns:tipos=\"%1/tipos_v03.xsd\">")
                .arg(ns)
            + pedido + QStringLiteral("</can:CancelarNfseEnvio>");
    } else {
        servico = Servico(QStringLiteral("cancelarNfse"));
        m = QStringLiteral("<e:CancelarNfseEnvio xmlns:e=\"") + NamespaceBetha() + QStringLiteral("\">") + pedido
            + QStringLiteral("</e:CancelarNfseEnvio>");
    }
    // Betha's request goes inline, so it is signed inside its envelope (the envelope's namespaces
    // are in its digest); Ginfes' travels as escaped text and is signed as the document it is.
    QByteArray pedidoPostado;
    try {
        const QByteArray texto = FamiliaBetha::RemoveAcentosXML(m).toUtf8();
        const QString operacao = bGinfes ? QStringLiteral("CancelarNfseV3") : QStringLiteral("CancelarNfseEnvio");
        if (bGinfes) {
            QByteArray assinado = assina(texto, QStringLiteral("Pedido"), QStringLiteral("InfPedidoCancelamento"));
            if (assinado.startsWith("<?xml"))
                assinado = assinado.mid(assinado.indexOf("?>") + 2);
            m_ultimaMensagem = assinado;
            pedidoPostado = Envelope(operacao, assinado);
        } else {
            pedidoPostado = assina(Envelope(operacao, texto), QStringLiteral("Pedido"), QStringLiteral("InfPedidoCancelamento"));
            m_ultimaMensagem = FamiliaBetha::MensagemDoEnvelope(pedidoPostado, QStringLiteral("e:CancelarNfseEnvio"));
        }
    } catch (const std::exception& e) {
        m_janelas.FimProgresso();
        m_msg.Aviso(QString::fromUtf8(e.what()), kAviso);
        return false;
    }
    QString resp;
    if (!posta(servico, pedidoPostado, resp))
        return false;
    TRetornoNFSeZv r{QStringLiteral("CANCELAMENTO DE NFS-e"), {}};
    static const QRegularExpression sucesso(QStringLiteral("<InfConfirmacaoCancelamento[^>]*>\\s*<Sucesso>true</Sucesso>"));
    if (resp.contains(sucesso)) {
        MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kBetha, iCodRps, TTransicaoRpsNFSe::Cancelamento);
        r.paineis << s("Cancelamento da NFS-e ") << s("Número da NFS-e: ") + sNumNFSe << s("Situação: CANCELADA COM SUCESSO");
        m_janelas.Retorno(r);
        return true;
    }
    r.paineis << s("Número da NFS-e: ") + sNumNFSe << s("Situação: NÃO FOI POSSIVEL CANCELAR") << FamiliaBetha::ListaMensagens(resp, false);
    m_janelas.Retorno(r);
    return false;
}

bool TFrmNFse_Betha::ChamaImpressao(const QString& sURL)
{
    const QUrl u(sURL.trimmed());
    if (!u.isValid() || (u.scheme() != QLatin1String("https") && u.scheme() != QLatin1String("http"))) {
        m_msg.Aviso(s("Nota sem URL para impressão. Faça a consulta da nota no site da prefeitura!"), kAviso);
        return false;
    }
    if (MostraPagina)
        return MostraPagina(u.toString());
    return Janelas::AbreModal(QStringLiteral("TFrmImpNFSE"), m_p, nullptr, {{"sURL", u.toString()}}) >= 0;
}

// ---- Ginfes ---------------------------------------------------------------------------------------

TFrmNFse_Betha::TServico TFrmNFse_Ginfes::Servico(const QString& sOperacao) const
{
    // One service, the operation named by the body; production names it in the action too.
    return {QStringLiteral("https://") + HostGinfes(bTeste) + QStringLiteral("/ServiceGinfesImpl"), bTeste ? QString() : sOperacao,
            QStringLiteral("application/soap+xml; charset=utf-8")};
}

QByteArray TFrmNFse_Ginfes::Envelope(const QString& sOperacao, const QByteArray& conteudo) const
{
    const QString ns = QStringLiteral("http://") + HostNamespaceGinfes();
    const QString cabec = QStringLiteral("<cabec:cabecalho xmlns:cabec=\"") + ns
                          + QStringLiteral("/cabecalho_v03.xsd\" versao=\"3\"><versaoDados>3</versaoDados></cabec:cabecalho>");
    // The two messages travel as text: escaped once, whole.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope xmlns:soapenv=\"%1\" xmlns:hom=\"http://%2\">"
                          "<soapenv:Header/><soapenv:Body><hom:%3><arg0>%4</arg0><arg1>")
               .arg(kNsSoap11, HostGinfes(bTeste), sOperacao, FamiliaBetha::Escapa(cabec))
               .toUtf8()
           + FamiliaBetha::Escapa(semQuebras(QString::fromUtf8(conteudo))).toUtf8()
           + QStringLiteral("</arg1></hom:%1></soapenv:Body></soapenv:Envelope>\r\n").arg(sOperacao).toUtf8();
}

QByteArray TFrmNFse_Ginfes::MontaEnvio(const QString& sLote, const QString& sNumLote, const TRpsBetha& rps, TServico& servico)
{
    servico = Servico(QStringLiteral("RecepcionarLoteRpsV3"));
    const QString ns = QStringLiteral("http://") + HostNamespaceGinfes();
    const QString nsTipos = ns + QStringLiteral("/tipos_v03.xsd");
    // The RPS inside the lote message, signed there, then the lote over it: the signatures hold on
    // the message the provider reads.
    TRpsBetha r = rps;
    const QString rpsXml = FamiliaBetha::XmlRpsGinfes(r, sCNPJEmpresa, sIMEmpresa, nsTipos)
                               .replace(QStringLiteral("<tipos:Rps xmlns:tipos=\"") + nsTipos + QStringLiteral("\">"),
                                        QStringLiteral("<tipos:Rps>"));
    const QString msg = QStringLiteral("<EnviarLoteRpsEnvio xmlns=\"%1/servico_enviar_lote_rps_envio_v03.xsd\" "
                                       "xmlns:tipos=\"%2\"><LoteRps Id=\"")
                            .arg(ns, nsTipos)
                        + FamiliaBetha::Escapa(sLote) + QStringLiteral("\">") + FamiliaBetha::Elemento(QStringLiteral("tipos:NumeroLote"), sNumLote)
                        + FamiliaBetha::Elemento(QStringLiteral("tipos:Cnpj"), sCNPJEmpresa)
                        + FamiliaBetha::Elemento(QStringLiteral("tipos:InscricaoMunicipal"), sIMEmpresa)
                        + QStringLiteral("<tipos:QuantidadeRps>1</tipos:QuantidadeRps><tipos:ListaRps>") + rpsXml
                        + QStringLiteral("</tipos:ListaRps></LoteRps></EnviarLoteRpsEnvio>");
    QByteArray x = assina(msg.toUtf8(), QStringLiteral("tipos:Rps"), QStringLiteral("InfRps"));
    x = assina(x, QStringLiteral("EnviarLoteRpsEnvio"), QStringLiteral("LoteRps"));
    if (x.startsWith("<?xml"))
        x = x.mid(x.indexOf("?>") + 2);
    m_ultimaMensagem = x;
    return Envelope(QStringLiteral("RecepcionarLoteRpsV3"), x);
}
