#include "fiscal/nfe/emissao/FrmDmImpNFCe.h"

#include "fiscal/nfe/emissao/NovoModuloNFE.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/comum/ConfigNFe.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Estados.h"
#include "dfe/core/QrCode.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "context/TextoArquivos.h"

#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QXmlStreamReader>

namespace {

struct TCampoFrmDmImpNFCe {
    const char* grupo; // the element the value sits in
    const char* tag;
    const char* campo; // its name in the dataset
};

// QryXML's fields read from the document, by the group each sits in.
const TCampoFrmDmImpNFCe kCamposXmlFrmDmImpNFCe[] = {
    {"ide", "cUF", "cUF"}, {"ide", "cNF", "cNF"}, {"ide", "natOp", "natOp"}, {"ide", "indPag", "indPag"},
    {"ide", "mod", "mod"}, {"ide", "serie", "serie"}, {"ide", "nNF", "nNF"}, {"ide", "dhEmi", "dhEmi"},
    {"ide", "tpNF", "tpNF"}, {"ide", "idDest", "idDest"}, {"ide", "cMunFG", "cMunFG"}, {"ide", "tpImp", "tpImp"},
    {"ide", "tpEmis", "tpEmis"}, {"ide", "cDV", "cDV"}, {"ide", "tpAmb", "tpAmb1"}, {"ide", "finNFe", "finNFe"},
    {"ide", "indFinal", "indFinal"}, {"ide", "indPres", "indPres"}, {"ide", "procEmi", "procEmi"},
    {"ide", "verProc", "verProc"},
    {"emit", "CNPJ", "emit_CNPJ"}, {"emit", "xNome", "emit_xNome"}, {"emit", "xFant", "xFant"}, {"emit", "IE", "IE"},
    {"emit", "IM", "IM"}, {"emit", "CNAE", "CNAE"}, {"emit", "CRT", "CRT"},
    {"enderEmit", "xLgr", "xLgr"}, {"enderEmit", "nro", "nro"}, {"enderEmit", "xCpl", "xCpl"},
    {"enderEmit", "xBairro", "xBairro"}, {"enderEmit", "cMun", "cMun"}, {"enderEmit", "xMun", "xMun"},
    {"enderEmit", "UF", "UF"}, {"enderEmit", "CEP", "CEP"}, {"enderEmit", "cPais", "cPais"},
    {"enderEmit", "xPais", "xPais"}, {"enderEmit", "fone", "fone"},
    {"dest", "CNPJ", "dest_CNPJ"}, {"dest", "xNome", "dest_xNome"}, {"dest", "indIEDest", "indIEDest"},
    {"ICMSTot", "vBC", "vBC"}, {"ICMSTot", "vICMS", "vICMS"}, {"ICMSTot", "vICMSDeson", "vICMSDeson"},
    {"ICMSTot", "vBCST", "vBCST"}, {"ICMSTot", "vST", "vST"}, {"ICMSTot", "vProd", "vProd"},
    {"ICMSTot", "vFrete", "vFrete"}, {"ICMSTot", "vSeg", "vSeg"}, {"ICMSTot", "vDesc", "vDesc"},
    {"ICMSTot", "vII", "vII"}, {"ICMSTot", "vIPI", "vIPI"}, {"ICMSTot", "vPIS", "vPIS"},
    {"ICMSTot", "vCOFINS", "vCOFINS"}, {"ICMSTot", "vOutro", "vOutro"}, {"ICMSTot", "vNF", "vNF"},
    {"ICMSTot", "vTotTrib", "vTotTrib"},
    // The reform's totals: the last vIBS of gIBS and vCBS of gCBS, those of IBSCBSTot after the items.
    {"gIBS", "vIBS", "vIBSTot"}, {"gCBS", "vCBS", "vCBSTot"},
    {"transp", "modFrete", "modFrete"},
    {"Reference", "DigestValue", "DigestValue"}, {"Signature", "SignatureValue", "SignatureValue"},
    {"X509Data", "X509Certificate", "X509Certificate"},
    {"infProt", "tpAmb", "tpAmb2"}, {"infProt", "verAplic", "verAplic"}, {"infProt", "chNFe", "chNFe"},
    {"infProt", "dhRecbto", "dhRecbto"}, {"infProt", "nProt", "nProt"}, {"infProt", "digVal", "digVal"},
    {"infProt", "cStat", "cStat"}, {"infProt", "xMotivo", "xMotivo"},
};

// Fields of the document's attributes and of the first payment, which the table does not read.
const char* const kOutrosXmlFrmDmImpNFCe[] = {"Id", "versao", "tPag", "vPag", "URI", "CanonicalizationMethod",
                                              "SignatureMethod", "DigestMethod"};

const char* const kCamposProdFrmDmImpNFCe[] = {"cProd", "cEAN", "xProd", "NCM", "CFOP", "uCom", "qCom",
                                               "vUnCom", "vProd", "cEANTrib", "uTrib", "qTrib", "vUnTrib", "indTot"};

const QString kDeclaracaoFrmDmImpNFCe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A decimal of the layout ("80.00") as the report shows it ("80,00").
QString virgulaFrmDmImpNFCe(const QVariant& v)
{
    return v.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

// A number of the layout in the picture "#0.00".
QString duasCasasFrmDmImpNFCe(const QVariant& v)
{
    return Texto::FormatFloat(s("#0.00"), Texto::StrToFloat(virgulaFrmDmImpNFCe(v)));
}

// "2017-05-22T10:15:30-03:00" as "22/05/2017 10:15:30", on the clock of the issuing state
// (cUF's) whatever offset it was written with; empty stays empty.
QString dataHoraFrmDmImpNFCe(const QString& t, const QVariant& cUF)
{
    if (t.trimmed().isEmpty())
        return {};
    const QDateTime d = zvAuxiliar::HoraDoEstado(zvAuxiliar::CodigoUFParaSigla(cUF.toString().trimmed().toInt()), t);
    if (d.isValid())
        return d.toString(s("dd/MM/yyyy hh:mm:ss"));
    return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.mid(0, 4) + QLatin1Char(' ') + t.mid(11, 8);
}

// The whole first element <tag ...>...</tag> of texto; empty when there is none.
QString elementoFrmDmImpNFCe(const QString& texto, const QString& tag)
{
    const QRegularExpression abre(QStringLiteral("<%1[ >]").arg(tag));
    const qsizetype de = texto.indexOf(abre);
    if (de < 0)
        return {};
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype ate = texto.indexOf(fecha, de);
    return ate < 0 ? QString() : texto.mid(de, ate + fecha.size() - de);
}

} // namespace

TFrmDmImpNFCe::TFrmDmImpNFCe(TFrmNovoModuloNFE& modulo) : m_modulo(modulo) {}
TFrmDmImpNFCe::~TFrmDmImpNFCe() = default;

QString TFrmDmImpNFCe::FormaPgt(const QString& tPag)
{
    static const QHash<QString, QString> kFormas = {
        {s("01"), s("DINHEIRO")},          {s("02"), s("CHEQUE")},         {s("03"), s("CARTÃO DE CRÉDITO")},
        {s("04"), s("CARTÃO DE DÉBITO")},  {s("05"), s("CRÉDITO DE LOJA")}, {s("10"), s("VALE ALIMENTAÇÃO")},
        {s("11"), s("VALE REFEIÇÃO")},     {s("12"), s("VALE PRESENTE")},   {s("13"), s("VALE COMBUSTÍVEL")},
        {s("14"), s("DUPLICATA MERCANTIL")}, {s("15"), s("BOLETO BANCÁRIO")}, {s("16"), s("DEPÓSITO BANCÁRIO")},
        {s("17"), s("PIX")},               {s("18"), s("TRANSFERÊNCIA BANCÁRIA")}, {s("19"), s("PROGRAMA DE FIDELIDADE")},
        {s("20"), s("PIX")},               {s("90"), s("SEM PAGAMENTO")},   {s("99"), s("OUTROS")},
    };
    return kFormas.value(tPag.trimmed());
}

QString TFrmDmImpNFCe::CaminhoPDF(const QString& sCaminho)
{
    // Only the file's name is upper-cased: the folders of a path are case-sensitive here, and in
    // capitals they would name folders that do not exist.
    const QString caminho = Texto::CaminhoNaPastaPDF(sCaminho);
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    QString r = caminho.left(barra + 1) + caminho.mid(barra + 1).toUpper();
    if (!r.contains(s(".PDF"), Qt::CaseInsensitive))
        r += s(".PDF");
    return r;
}

bool TFrmDmImpNFCe::CarregaDados(const QString& sArqXML)
{
    sNumDoc.clear();
    m_xml.clear();
    m_prod.clear();
    m_pgt.clear();
    for (const TCampoFrmDmImpNFCe& c : kCamposXmlFrmDmImpNFCe)
        m_xml.insert(QLatin1String(c.campo), QString());
    for (const char* c : kOutrosXmlFrmDmImpNFCe)
        m_xml.insert(QLatin1String(c), QString());

    QFile f(sArqXML);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader x(&f);
    struct TNo {
        QString nome;
        bool bFilhos = false;
        QString texto;
    };
    QList<TNo> pilha;
    bool bDest = false;        // the consumer's first element is still to come
    bool bDocumento = false;   // the element being read is that first one
    bool bPrimeiroPgt = true;  // QryXML takes the first payment
    const auto dentro = [&pilha](const char* nome) {
        for (const TNo& n : pilha)
            if (n.nome == QLatin1String(nome))
                return true;
        return false;
    };
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const QString nome = x.name().toString();
            const QString pai = pilha.isEmpty() ? QString() : pilha.last().nome;
            bDocumento = false;
            if (!pilha.isEmpty()) {
                if (pai == QLatin1String("dest") && !pilha.last().bFilhos)
                    bDocumento = bDest;
                pilha.last().bFilhos = true;
            }
            const QXmlStreamAttributes a = x.attributes();
            if (nome == QLatin1String("infNFe")) {
                m_xml.insert(s("Id"), a.value(QLatin1String("Id")).toString());
                m_xml.insert(s("versao"), a.value(QLatin1String("versao")).toString());
            } else if (nome == QLatin1String("det")) {
                QVariantMap item;
                for (const char* c : kCamposProdFrmDmImpNFCe)
                    item.insert(QLatin1String(c), QString());
                m_prod.append(item);
            } else if (nome == QLatin1String("dest")) {
                bDest = true;
            } else if (nome == QLatin1String("Reference") && m_xml.value(s("URI")).toString().isEmpty()) {
                m_xml.insert(s("URI"), a.value(QLatin1String("URI")).toString());
            } else if ((nome == QLatin1String("CanonicalizationMethod") || nome == QLatin1String("SignatureMethod") ||
                        nome == QLatin1String("DigestMethod")) &&
                       m_xml.value(nome).toString().isEmpty()) {
                m_xml.insert(nome, a.value(QLatin1String("Algorithm")).toString());
            }
            pilha.append(TNo{nome, false, {}});
            continue;
        }
        if (x.isCharacters() && !pilha.isEmpty()) {
            pilha.last().texto += x.text();
            continue;
        }
        if (!x.isEndElement() || pilha.isEmpty())
            continue;
        const TNo no = pilha.takeLast();
        if (no.nome == QLatin1String("dest"))
            bDest = false;
        if (no.bFilhos)
            continue;
        const QString pai = pilha.isEmpty() ? QString() : pilha.last().nome;
        if (bDocumento && pai == QLatin1String("dest")) {
            // The consumer's document is whatever identifies him first: CPF, CNPJ or the foreign id.
            sNumDoc = no.texto;
            bDocumento = false;
            bDest = false;
        }
        if (pai == QLatin1String("prod") && dentro("det") && !m_prod.isEmpty()) {
            if (m_prod.last().contains(no.nome))
                m_prod.last().insert(no.nome, no.texto);
            continue;
        }
        if (dentro("pag") && (no.nome == QLatin1String("tPag") || no.nome == QLatin1String("vPag"))) {
            // Each tPag opens a payment (a detPag of layout 4.00, a pag of the older ones).
            if (no.nome == QLatin1String("tPag") || m_pgt.isEmpty()) {
                if (!m_pgt.isEmpty())
                    bPrimeiroPgt = false;
                m_pgt.append(QVariantMap{{s("tPag"), QString()}, {s("vPag"), QString()}});
            }
            m_pgt.last().insert(no.nome, no.texto);
            if (bPrimeiroPgt)
                m_xml.insert(no.nome, no.texto);
            continue;
        }
        for (const TCampoFrmDmImpNFCe& c : kCamposXmlFrmDmImpNFCe)
            if (pai == QLatin1String(c.grupo) && no.nome == QLatin1String(c.tag)) {
                m_xml.insert(QLatin1String(c.campo), no.texto);
                break;
            }
    }
    if (x.hasError()) {
        m_prod.clear();
        m_pgt.clear();
        return false;
    }
    for (QVariantMap& r : m_prod)
        QryProdCalcFields(r);
    for (QVariantMap& r : m_pgt)
        QryPgtCalcFields(r);
    QryXMLCalcFields();
    return true;
}

void TFrmDmImpNFCe::QryXMLCalcFields()
{
    QVariantMap& r = m_xml;
    r.insert(s("valor"), virgulaFrmDmImpNFCe(r.value(s("vNF"))));
    r.insert(s("desconto"), virgulaFrmDmImpNFCe(r.value(s("vDesc"))));
    r.insert(s("Tributos"), virgulaFrmDmImpNFCe(r.value(s("vTotTrib"))));
    r.insert(s("TributosReforma"), r.value(s("vIBSTot")).toString().isEmpty()
                                       ? QString()
                                       : s("IBS R$ %1   CBS R$ %2")
                                             .arg(virgulaFrmDmImpNFCe(r.value(s("vIBSTot"))),
                                                  virgulaFrmDmImpNFCe(r.value(s("vCBSTot")))));
    r.insert(s("TotProd"), QString::number(m_prod.size()));
    // A document kept offline has no protocol yet: its key is that of its own Id.
    const QString chave = r.value(s("chNFe")).toString().trimmed();
    r.insert(s("chaveNFE"), zvAuxiliar::FormatarChaveDeAcesso(chave.isEmpty() ? r.value(s("Id")).toString() : chave));
    r.insert(s("DataRecibo"), dataHoraFrmDmImpNFCe(r.value(s("dhRecbto")).toString(), r.value(s("cUF"))));
    r.insert(s("DataEmi"), dataHoraFrmDmImpNFCe(r.value(s("dhEmi")).toString(), r.value(s("cUF"))));
    const auto t = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    r.insert(s("Endereco"), t("xLgr") + s(", ") + t("nro") + s(" ") + t("xBairro") + s(" ") + t("xMun") + s(" - ") + t("UF"));
}

void TFrmDmImpNFCe::QryProdCalcFields(QVariantMap& r) const
{
    r.insert(s("qtd"), virgulaFrmDmImpNFCe(r.value(s("qCom"))));
    r.insert(s("valor"), duasCasasFrmDmImpNFCe(r.value(s("vUnCom"))));
    // The item's total as the document states it: the unit price shown is rounded, and its
    // product with the quantity can differ from what was authorised.
    r.insert(s("valorTot"), duasCasasFrmDmImpNFCe(r.value(s("vProd"))));
}

void TFrmDmImpNFCe::QryPgtCalcFields(QVariantMap& r) const
{
    r.insert(s("valor"), virgulaFrmDmImpNFCe(r.value(s("vPag"))));
    r.insert(s("FormaPgt"), FormaPgt(r.value(s("tPag")).toString()));
}

void TFrmDmImpNFCe::RvProject1AfterOpen()
{
    const bool bHomologacao = m_xml.value(s("tpAmb1")).toString().trimmed() == s("2");
    try {
        QString url = m_modulo.ZvNFe1().GetURLConsultaNFCe(
            m_xml.value(s("cUF")).toString().toInt(), bHomologacao ? TpcnTipoAmbiente::taHomologacao : TpcnTipoAmbiente::taProducao);
        m_parametros.insert(s("Text27"), url.remove(s("http://")));
    } catch (const std::exception&) {
        // A state without its consult page in the services file: the receipt goes without it.
    }
    m_parametros.insert(s("Text7"), m_xml.value(s("tpAmb1")).toString().trimmed() == s("1")
                                        ? QString()
                                        : s("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    m_parametros.insert(s("Text11"), sNumDoc.trimmed().isEmpty() ? s("Não identificado") : s("Documento: ") + sNumDoc);
}

bool TFrmDmImpNFCe::preparaDocumento(int iCodDanfe, bool bTiraDeclaracao)
{
    const QSqlDatabase db = m_modulo.Principal().DBAUTO();
    QString sXml;
    QSqlQuery q = Sql::Consulta(db, s("SELECT CM_XML_ENTRG FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe});
    if (q.next())
        sXml = QString::fromUtf8(q.value(0).toByteArray());
    q.finish();
    if (bTiraDeclaracao && sXml.contains(s("?xml")))
        sXml.remove(kDeclaracaoFrmDmImpNFCe);

    m_sArquivo = m_modulo.ArquivoTemporario(s("TempXML.XML"));
    bool bOk = false;
    if (!sXml.trimmed().isEmpty()) {
        const bool bSemProtocolo =
            !sXml.contains(s("<protNFe")) &&
            Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = ?"), {iCodDanfe}).toInt() == 0;
        if (bSemProtocolo && sXml.contains(s("<tpEmis>9</tpEmis>"))) {
            // Issued offline, the authority has not seen it yet: its receipt is the signed
            // document itself, printed as the contingency it is.
            const QString documento = elementoFrmDmImpNFCe(sXml, s("NFe"));
            QFile::remove(m_sArquivo);
            QFile f(m_sArquivo);
            bOk = !documento.isEmpty() && f.open(QIODevice::WriteOnly) &&
                  f.write((kDeclaracaoFrmDmImpNFCe + documento).toUtf8()) > 0;
        } else {
            bOk = m_modulo.GeraXmlComProtocolo(m_sArquivo, sXml, iCodDanfe);
        }
    }
    if (bOk)
        bOk = CarregaDados(m_sArquivo);
    if (!bOk) {
        m_modulo.Mensagens().Aviso(s("Existem problemas no XML dessa NFC-e."), kAviso);
        return false;
    }
    return true;
}

bool TFrmDmImpNFCe::emite(bool bTroco, const std::function<bool(TRelatorio&)>& saida)
{
    TZvNFe& nfe = m_modulo.ZvNFe1();
    TNotasFiscais& notas = nfe.NotasFiscais();
    notas.Clear();
    if (!notas.LoadFromFile(m_sArquivo, false) || notas.Count() == 0)
        throw EZvNFeException(s("O XML dessa NFC-e não pôde ser lido."));

    TRelatorio relatorio(m_modulo.Principal(), bBobina ? s("NFCEBobina") : s("NFCE"));
    if (!relatorio.Valido())
        throw EZvNFeException(relatorio.Erro());

    m_parametros = m_xml;
    m_parametros.insert(s("logo"), m_modulo.Controles.edtLogoMarca);
    m_parametros.insert(s("lbltroco"), QString());
    m_parametros.insert(s("valortroco"), QString());
    if (bTroco) {
        TCentavos pago;
        for (const QVariantMap& p : std::as_const(m_pgt))
            pago += TCentavos::DeColuna(p.value(s("vPag")));
        const TCentavos troco = pago - TCentavos::DeColuna(m_xml.value(s("vNF")));
        if (troco.Positivo()) {
            m_parametros.insert(s("lbltroco"), s("TROCO R$"));
            m_parametros.insert(s("valortroco"), Texto::FormatFloat(s("0.00"), troco.Reais()));
        }
    }

    // The QR code the document was authorised with; one is made from the settings' CSC only for
    // a document that carries none.
    const TNFe& doc = notas[0].NFe();
    QString sQRCode = doc.infNFeSupl.qrCode.trimmed();
    if (sQRCode.isEmpty()) {
        const TConfigNFe cfg = CarregaConfigNFe(m_modulo.Principal().DBAUTO());
        nfe.Configuracoes().Geral().SetIdCSC(cfg.sIdCSC);
        nfe.Configuracoes().Geral().SetCSC(cfg.sCSC);
        sQRCode = nfe.GetURLQRCode(doc.Ide.cUF, doc.Ide.tpAmb, notas[0].NumID(), ZvUtil::DaysToDateTime(doc.Ide.dEmi),
                                   doc.Total.ICMSTot.vNF, doc.signature.DigestValue);
    }
    const QString sBmp = m_modulo.ArquivoTemporario(s("QRCODE.BMP"));
    QFile::remove(sBmp);
    if (!QrCode::GravaBmp(sQRCode, sBmp))
        throw EZvNFeException(s("Não foi possível gerar o QR Code dessa NFC-e."));
    m_parametros.insert(s("cabecalho"), sBmp);

    const QString tpEmis = m_xml.value(s("tpEmis")).toString().trimmed();
    m_parametros.insert(s("emissao"), tpEmis == s("1")                         ? s("EMISSÃO NORMAL")
                                      : tpEmis == s("2") || tpEmis == s("9") ? s("EMITIDA EM CONTINGÊNCIA")
                                                                               : QString());
    RvProject1AfterOpen();

    relatorio.DefineDados(TDadosRelatorio::DasLinhas(m_prod));
    relatorio.DefineDados(s("Pagamentos"), TDadosRelatorio::DasLinhas(m_pgt));
    for (auto it = m_parametros.cbegin(); it != m_parametros.cend(); ++it)
        relatorio.DefineParametro(it.key(), it.value());
    return saida(relatorio);
}

void TFrmDmImpNFCe::Imprimir(int iCodDanfe)
{
    if (!preparaDocumento(iCodDanfe, true))
        return;
    QString sErro;
    emite(true, [&sErro](TRelatorio& r) {
        if (r.Visualiza())
            return true;
        sErro = r.Erro();
        return false;
    });
    if (!sErro.isEmpty())
        throw EZvNFeException(sErro);
}

bool TFrmDmImpNFCe::SalvarPDF(int iCodDanfe, const QString& sCaminho)
{
    if (!preparaDocumento(iCodDanfe, false))
        return false;
    const QString caminho = CaminhoPDF(sCaminho);
    // The old file stays until the new one is whole (written under a temporary name).
    if (QFileInfo::exists(caminho) &&
        !m_modulo.Mensagens().Pergunta(s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?"),
                                       kPergunta))
        return false;
    m_sErro.clear();
    const bool bOk = emite(false, [&](TRelatorio& r) {
        const bool bGravou = TRelatorio::GravaPDF(caminho, r.Layout()->descricao,
                                                  [&r](QPagedPaintDevice& d) { return r.Desenha(d); }, m_sErro);
        if (m_sErro.isEmpty())
            m_sErro = r.Erro();
        return bGravou;
    });
    return bOk && QFileInfo::exists(caminho);
}
