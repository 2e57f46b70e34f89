#include "dfe/nfe/NFeW.h"

#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfe/NFeTxt.h"

#include <QDateTime>

using ZvUtil::EscapeXmlText;

namespace {

const char* const kHomologacaoDestNFeW = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
const char* const kLimiteNFeW = "Número de ocorrências maior que o máximo permitido - Máximo %1";

// One field: the identifiers and descriptions stand as UTF-8 literals.
void campoNFeW(TGerador& g, TpcnTipoCampo tipo, const char* id, const char* tag, int min, int max, int ocorrencias,
               const QVariant& valor, const char* descricao, bool parseTexto = true)
{
    g.wCampo(tipo, id, tag, min, max, ocorrencias, valor, descricao, parseTexto);
}

void alertaNFeW(TGerador& g, const char* id, const char* tag, const char* descricao, const QString& mensagem)
{
    g.wAlerta(QString::fromLatin1(id), QString::fromLatin1(tag), s(descricao), mensagem);
}

// "versao=\"4.00\"" gives "4.00".
QString versaoDoAtributoNFeW(const QString& atributo)
{
    const qsizetype a = atributo.indexOf(QLatin1Char('"'));
    const qsizetype b = atributo.indexOf(QLatin1Char('"'), a + 1);
    return a >= 0 && b > a ? atributo.mid(a + 1, b - a - 1) : atributo;
}

} // namespace

TNFeW::TNFeW(TNFe& nfe) : FNFe(nfe)
{
    // These groups open with attributes or a namespace: they do not change the path in alerts.
    FGerador.FIgnorarTagNivel = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
}

QString TNFeW::ObterNomeArquivo() const
{
    return zvAuxiliar::CaracteresDaChave(FNFe.infNFe.ID) + QStringLiteral("-nfe.xml");
}

int TNFeW::versaoCentesimos() const
{
    // From the version as the layout writes it ("4.00"), so 3.1 held as 3.0999... still reads 310.
    const double versao = versaoLayout();
    if (versao != m_versaoLida) {
        m_centesimosLidos = QString::number(versao, 'f', 2).remove(QLatin1Char('.')).toInt();
        m_versaoLida = versao;
    }
    return m_centesimosLidos;
}

QString TNFeW::dataHoraComFuso(double dias) const
{
    const QDateTime d = ZvUtil::DaysToDateTime(dias);
    // The document's times are the fiscal clock's (the state's), whatever zone the computer runs in.
    return zvAuxiliar::FormatarDataHoraXML(d) +
           zvAuxiliar::FusoFiscal(zvAuxiliar::CodigoUFParaSigla(FNFe.Ide.cUF), d);
}

void TNFeW::alertaLimite(const char* id, const char* tag, const char* descricao, int quantos, int maximo)
{
    if (quantos > maximo)
        alertaNFeW(FGerador, id, tag, descricao, s(kLimiteNFeW).arg(maximo));
}

bool TNFeW::GerarXml()
{
    FGerador.ListaDeAlertas.clear();
    const int v = versaoCentesimos();
    Usar_tcDe4 = v >= 310;
    const QString atributoVersao = FNFe.infNFe.GetVersaoStr();
    Versao = versaoDoAtributoNFeW(atributoVersao);

    TIde& ide = FNFe.Ide;
    const QDateTime emissao = ZvUtil::DaysToDateTime(ide.dEmi);
    QString chave;
    bool chaveOk = false;
    if (v >= 200) {
        const QString cnpj = FNFe.Avulsa.CNPJ.trimmed().isEmpty() ? FNFe.Emit.CNPJCPF : FNFe.Avulsa.CNPJ;
        chaveOk = zvAuxiliar::MontarChaveNFe(chave, ide.cUF, ide.cNF, ide.modelo, ide.serie, ide.nNF,
                                             zvConversao::TipoEmissaoToStr(ide.tpEmis).toInt(), emissao, cnpj);
    } else {
        chaveOk = zvAuxiliar::MontarChaveCTe(chave, ide.cUF, ide.cNF, ide.modelo, ide.serie, ide.nNF, emissao,
                                             FNFe.Emit.CNPJCPF);
    }
    FGerador.ArquivoFormatoXML.clear();
    // One buffer for the whole text: an item takes under a kilobyte.
    FGerador.ArquivoFormatoXML.reserve(4096 + 1024 * FNFe.Det.Count());
    FGerador.ArquivoFormatoTXT.clear();
    FGerador.LayoutArquivoTXT.clear();
    if (FOpcoes.GerarTXTSimultaneamente)
        FGerador.LayoutArquivoTXT = CarregarLayoutTXT(Versao);
    if (!chaveOk) {
        // Without a key there is no Id to write or to sign: nothing is written.
        alertaNFeW(FGerador, "A01", "infNFe", "Chave do DFe", s("Erro ao gerar a chave da NFe!"));
        FNFe.infNFe.ID.clear();
        return false;
    }
    const QString digitos = zvAuxiliar::CaracteresDaChave(chave);
    FNFe.infNFe.ID = QStringLiteral("NFe") + digitos;
    ide.cDV = zvAuxiliar::DigitoDaChave(digitos);
    ide.cNF = static_cast<int>(zvAuxiliar::CodigoNumericoDaChave(digitos, versaoLayout()));

    const QString xmlns = QStringLiteral("xmlns=\"") + QLatin1String(kNamespaceNFe) + QLatin1Char('"');
    const bool comProtocolo = !FNFe.procNFe.nProt.isEmpty();
    if (comProtocolo)
        FGerador.wGrupo(QStringLiteral("nfeProc ") + atributoVersao + QLatin1Char(' ') + xmlns);
    FGerador.wGrupo(QStringLiteral("NFe ") + xmlns);
    FGerador.wGrupo(QStringLiteral("infNFe ") + atributoVersao + QStringLiteral(" Id=\"") +
                    EscapeXmlText(FNFe.infNFe.ID) + QLatin1Char('"'));
    Gerar_InfNFe();
    FGerador.wGrupo(QStringLiteral("/infNFe"));

    if (!FNFe.infNFeSupl.qrCode.isEmpty()) {
        FGerador.wGrupo(QStringLiteral("infNFeSupl"));
        campoNFeW(FGerador, TpcnTipoCampo::tcStr, "ZX02", "qrCode", 100, 600, 1,
                  QStringLiteral("<![CDATA[") + FNFe.infNFeSupl.qrCode + QStringLiteral("]]>"),
                  "Texto com o QR-Code impresso no DANFE NFC-e.", false);
        // From layout 4.00 the consult page by key follows the QR code.
        if (!FNFe.infNFeSupl.urlChave.isEmpty())
            campoNFeW(FGerador, TpcnTipoCampo::tcStr, "ZX03", "urlChave", 21, 85, 1, FNFe.infNFeSupl.urlChave,
                      "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e.");
        FGerador.wGrupo(QStringLiteral("/infNFeSupl"));
    }

    TSignature& assinatura = FNFe.signature;
    const bool cheia = !assinatura.DigestValue.isEmpty() && !assinatura.SignatureValue.isEmpty() &&
                       !assinatura.X509Certificate.isEmpty();
    const bool vazia = assinatura.DigestValue.isEmpty() && assinatura.SignatureValue.isEmpty() &&
                       assinatura.X509Certificate.isEmpty();
    bool gerarAssinatura = false;
    switch (FOpcoes.GerarTagAssinatura) {
    case TpcnTagAssinatura::taSempre: gerarAssinatura = true; break;
    case TpcnTagAssinatura::taNunca: gerarAssinatura = false; break;
    case TpcnTagAssinatura::taSomenteSeAssinada: gerarAssinatura = cheia; break;
    case TpcnTagAssinatura::taSomenteParaNaoAssinada: gerarAssinatura = vazia; break;
    }
    if (gerarAssinatura) {
        assinatura.URI = digitos;
        assinatura.Gerador.Opcoes.IdentarXML = FGerador.Opcoes.IdentarXML;
        assinatura.GerarXML();
        FGerador.ArquivoFormatoXML += assinatura.Gerador.ArquivoFormatoXML;
    }
    FGerador.wGrupo(QStringLiteral("/NFe"));

    if (comProtocolo) {
        const TProcNFe& p = FNFe.procNFe;
        const QDateTime recebimento = ZvUtil::DaysToDateTime(p.dhRecbto);
        QString dhRecbto = zvAuxiliar::FormatarDataHoraXML(recebimento);
        if (v >= 310)
            dhRecbto += zvAuxiliar::FusoFiscal(zvAuxiliar::CodigoUFParaSigla(ide.cUF), recebimento);
        // The authority's texts are data, never markup.
        FGerador.wTexto(QStringLiteral("<protNFe ") + atributoVersao + QStringLiteral("><infProt><tpAmb>") +
                        zvConversao::TipoAmbienteToStr(p.tpAmb) + QStringLiteral("</tpAmb><verAplic>") +
                        EscapeXmlText(p.verAplic) + QStringLiteral("</verAplic><chNFe>") +
                        EscapeXmlText(p.chNFe) +
                        QStringLiteral("</chNFe><dhRecbto>") + dhRecbto + QStringLiteral("</dhRecbto><nProt>") +
                        EscapeXmlText(p.nProt) + QStringLiteral("</nProt><digVal>") + EscapeXmlText(p.digVal) +
                        QStringLiteral("</digVal><cStat>") + QString::number(p.cStat) +
                        QStringLiteral("</cStat><xMotivo>") + EscapeXmlText(p.xMotivo) +
                        QStringLiteral("</xMotivo></infProt></protNFe>"));
        FGerador.wGrupo(QStringLiteral("/nfeProc"));
    }
    FGerador.gtAjustarRegistros(FNFe.infNFe.ID);
    return FGerador.ListaDeAlertas.isEmpty();
}

void TNFeW::Gerar_InfNFe()
{
    const int v = versaoCentesimos();
    const TDest& dest = FNFe.Dest;
    Gerar_Ide();
    Gerar_Emit();
    Gerar_Avulsa();
    // An NFC-e without an identified consumer has no dest.
    if (!dest.CNPJCPF.isEmpty() || !dest.idEstrangeiro.isEmpty() || dest.EnderDest.UF == QLatin1String(UFExterior) ||
        FNFe.Ide.modelo != 65)
        Gerar_Dest();
    Gerar_Retirada();
    Gerar_Entrega();
    Gerar_autXML();
    Gerar_Det();
    Gerar_Total();
    Gerar_Transp();
    Gerar_Cobr();
    if ((v >= 300 && FNFe.Ide.modelo != 55) || v >= 400)
        Gerar_pag();
    if (v >= 400)
        Gerar_infIntermed();
    Gerar_InfAdic();
    Gerar_exporta();
    Gerar_compra();
    Gerar_cana();
    if (v >= 400)
        Gerar_infRespTec();
}

void TNFeW::Gerar_Ide()
{
    const int v = versaoCentesimos();
    TGerador& g = FGerador;
    const TIde& ide = FNFe.Ide;
    g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    campoNFeW(g, TpcnTipoCampo::tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código do UF (Unidade da Federação)");
    if (!zvAuxiliar::CodigoUFValido(ide.cUF))
        alertaNFeW(g, "B02", "cUF", "Código do UF (Unidade da Federação)", s("Conteúdo inválido"));
    const int tamanhoCNF = v >= 200 ? 8 : 9;
    campoNFeW(g, TpcnTipoCampo::tcStr, "B03", "cNF", tamanhoCNF, tamanhoCNF, 1,
              zvAuxiliar::IntComZeros(zvAuxiliar::CodigoNumericoDaChave(FNFe.infNFe.ID, versaoLayout()), tamanhoCNF),
              "Número da Nota Fiscal Eletrônica");
    campoNFeW(g, TpcnTipoCampo::tcStr, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação");
    if (v < 400)
        campoNFeW(g, TpcnTipoCampo::tcStr, "B05", "indPag", 1, 1, 1,
                  zvConversao::IndicadorPagamentoToStr(ide.indPag), "Indicador da forma de pagamento");
    campoNFeW(g, TpcnTipoCampo::tcInt, "B06", "mod", 2, 2, 1, ide.modelo, "Modelo");
    campoNFeW(g, TpcnTipoCampo::tcInt, "B07", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
    campoNFeW(g, TpcnTipoCampo::tcInt, "B08", "nNF", 1, 9, 1, ide.nNF, "Número do Documento Fiscal");
    if (v >= 300) {
        campoNFeW(g, TpcnTipoCampo::tcStr, "B09", "dhEmi", 25, 25, 1, dataHoraComFuso(ide.dEmi), "Data de emissão");
        if (ide.modelo == 55 && ide.dSaiEnt != 0)
            campoNFeW(g, TpcnTipoCampo::tcStr, "B10", "dhSaiEnt", 25, 25, 0, dataHoraComFuso(ide.dSaiEnt),
                      "Data de saída ou entrada da mercadoria/produto");
    } else {
        campoNFeW(g, TpcnTipoCampo::tcDat, "B09", "dEmi", 10, 10, 1, ide.dEmi, "Data de emissão");
        campoNFeW(g, TpcnTipoCampo::tcDat, "B10", "dSaiEnt", 10, 10, 0, ide.dSaiEnt,
                  "Data de saída ou entrada da mercadoria/produto");
        if (ide.dSaiEnt > 0)
            campoNFeW(g, TpcnTipoCampo::tcHor, "B10a", "hSaiEnt", 8, 8, 0, ide.hSaiEnt,
                      "Hora de saída ou entrada da mercadoria/produto");
    }
    campoNFeW(g, TpcnTipoCampo::tcStr, "B11", "tpNF", 1, 1, 1, zvConversaoNFe::TipoNFeToStr(ide.tpNF),
              "Tipo do Documento Fiscal");
    if (v >= 300)
        campoNFeW(g, TpcnTipoCampo::tcStr, "B11a", "idDest", 1, 1, 1, zvConversao::DestinoOperacaoToStr(ide.idDest),
                  "Destino da Operação");
    campoNFeW(g, TpcnTipoCampo::tcInt, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do Município FG");
    if (!zvAuxiliar::MunicipioValido(ide.cMunFG))
        alertaNFeW(g, "B12", "cMunFG", "Código do Município FG", s("Conteúdo inválido"));
    if (v < 300)
        Gerar_Ide_NFref();
    g.IDNivel = QStringLiteral("B01");
    campoNFeW(g, TpcnTipoCampo::tcStr, "B21", "tpImp", 1, 1, 1, zvConversao::TipoImpressaoToStr(ide.tpImp),
              "Formato de Impressão do Documento Auxiliar");
    campoNFeW(g, TpcnTipoCampo::tcStr, "B22", "tpEmis", 1, 1, 1, zvConversao::TipoEmissaoToStr(ide.tpEmis),
              "Forma de Emissão do DF-e");
    campoNFeW(g, TpcnTipoCampo::tcInt, "B23", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
    campoNFeW(g, TpcnTipoCampo::tcStr, "B24", "tpAmb", 1, 1, 1, zvConversao::TipoAmbienteToStr(ide.tpAmb),
              "Identificação do Ambiente");
    campoNFeW(g, TpcnTipoCampo::tcStr, "B25", "finNFe", 1, 1, 1, zvConversaoNFe::FinalidadeNFeToStr(ide.finNFe),
              "Finalidade de emissão da NFe");
    if (v >= 300) {
        campoNFeW(g, TpcnTipoCampo::tcStr, "B25a", "indFinal", 1, 1, 1,
                  zvConversao::ConsumidorFinalToStr(ide.indFinal), "Indicador de Operação com Consumidor Final");
        campoNFeW(g, TpcnTipoCampo::tcStr, "B25b", "indPres", 1, 1, 1,
                  zvConversao::PresencaCompradorToStr(ide.indPres), "Indicador de Presença do Consumidor Final");
        if (v >= 400 && IntermediadorObrigatorio())
            campoNFeW(g, TpcnTipoCampo::tcInt, "B25c", "indIntermed", 1, 1, 1, ide.indIntermed == 1 ? 1 : 0,
                      "Indicador de intermediador/marketplace");
    }
    campoNFeW(g, TpcnTipoCampo::tcStr, "B26", "procEmi", 1, 1, 1, zvConversao::ProcessoEmissaoToStr(ide.procEmi),
              "Processo de emissão do DF-e");
    campoNFeW(g, TpcnTipoCampo::tcStr, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do Processo de emissão do DF-e");
    if (ide.dhCont > 0 || !ide.xJust.isEmpty()) {
        if (v >= 300)
            campoNFeW(g, TpcnTipoCampo::tcStr, "B28", "dhCont", 25, 25, 1, dataHoraComFuso(ide.dhCont),
                      "Data e Hora de entrada em contingencia");
        else
            campoNFeW(g, TpcnTipoCampo::tcStr, "B28", "dhCont", 19, 19, 1,
                      zvAuxiliar::FormatarDataHoraXML(ZvUtil::DaysToDateTime(ide.dhCont)),
                      "Data e Hora de entrada em contingencia");
        campoNFeW(g, TpcnTipoCampo::tcStr, "B29", "xJust", 1, 256, 1, ide.xJust,
                  "Justificativa de entrada em contingencia");
    }
    if (v >= 300)
        Gerar_Ide_NFref();
    g.wGrupo(QStringLiteral("/ide"));
}

void TNFeW::Gerar_Ide_NFref()
{
    const TNFrefCollection& refs = FNFe.Ide.NFref;
    for (int i = 0; i < refs.Count(); ++i) {
        const TNFrefCollectionItem& r = refs[i];
        FGerador.wGrupo(QStringLiteral("NFref"), QStringLiteral("B12a"));
        if (!r.refNFe.isEmpty())
            Gerar_Ide_NFref_refNFe(i);
        if (r.RefNF.nNF > 0)
            Gerar_Ide_NFref_refNF(i);
        if (r.RefNFP.nNF > 0)
            Gerar_Ide_NFref_refNFP(i);
        if (!r.refCTe.isEmpty())
            Gerar_Ide_NFref_refCTe(i);
        if (!r.RefECF.nCOO.isEmpty())
            Gerar_Ide_NFref_refECF(i);
        FGerador.wGrupo(QStringLiteral("/NFref"));
    }
    alertaLimite("B12a", "NFref", "Quantidade de Documento Fiscal", refs.Count(), 500);
}

void TNFeW::Gerar_Ide_NFref_refNFe(int i)
{
    const QString chave = zvAuxiliar::CaracteresDaChave(FNFe.Ide.NFref[i].refNFe);
    // Capitals may stand in the key's CNPJ places: checked as a key below, not as digits.
    campoNFeW(FGerador, TpcnTipoCampo::tcStr, "B13", "refNFe", 44, 44, 1, chave,
              "Chave de acesso das NF-e referenciadas");
    if (!zvAuxiliar::ChaveAcessoValida(chave))
        alertaNFeW(FGerador, "B13", "refNFe", "Chave de acesso das NF-e referenciadas", s("Conteúdo inválido"));
}

void TNFeW::Gerar_Ide_NFref_refNF(int i)
{
    TGerador& g = FGerador;
    const TRefNF& r = FNFe.Ide.NFref[i].RefNF;
    g.wGrupo(QStringLiteral("refNF"), QStringLiteral("B14"));
    campoNFeW(g, TpcnTipoCampo::tcInt, "B15", "cUF", 2, 2, 1, r.cUF, "Código do UF (Unidade da Federação)");
    if (!zvAuxiliar::CodigoUFValido(r.cUF))
        alertaNFeW(g, "B15", "cUF", "Código do UF (Unidade da Federação)", s("Conteúdo inválido"));
    campoNFeW(g, TpcnTipoCampo::tcEsp, "B16", "AAMM", 4, 4, 1, r.AAMM, "Ano e Mês");
    if (!zvAuxiliar::AnoMesValido(r.AAMM))
        alertaNFeW(g, "B16", "AAMM", "Ano e Mês", s("Periodo inválido"));
    g.wCampoCNPJCPF(QStringLiteral("B17"), QStringLiteral("B17"), r.CNPJ, true, true);
    campoNFeW(g, TpcnTipoCampo::tcInt, "B18", "mod", 2, 2, 1, r.modelo, "Modelo");
    if (!zvAuxiliar::ModeloRefNFValido(r.modelo, versaoLayout()))
        alertaNFeW(g, "B18", "mod", "Modelo", s("Modelo de documento inválido"));
    campoNFeW(g, TpcnTipoCampo::tcInt, "B19", "serie", 1, 3, 1, r.serie, "Série do Documento Fiscal");
    campoNFeW(g, TpcnTipoCampo::tcInt, "B20", "nNF", 1, 9, 1, r.nNF, "Número do Documento Fiscal");
    g.wGrupo(QStringLiteral("/refNF"));
}

void TNFeW::Gerar_Ide_NFref_refNFP(int i)
{
    TGerador& g = FGerador;
    const TRefNFP& r = FNFe.Ide.NFref[i].RefNFP;
    g.wGrupo(QStringLiteral("refNFP"), QStringLiteral("B20a"));
    campoNFeW(g, TpcnTipoCampo::tcInt, "B20b", "cUF", 2, 2, 1, r.cUF, "Código do UF (Unidade da Federação)");
    if (!zvAuxiliar::CodigoUFValido(r.cUF))
        alertaNFeW(g, "B20b", "cUF", "Código do UF (Unidade da Federação)", s("Conteúdo inválido"));
    campoNFeW(g, TpcnTipoCampo::tcEsp, "B20c", "AAMM", 4, 4, 1, r.AAMM, "Ano e Mês");
    if (!zvAuxiliar::AnoMesValido(r.AAMM))
        alertaNFeW(g, "B20c", "AAMM", "Ano e Mês", s("Periodo inválido"));
    g.wCampoCNPJCPF(QStringLiteral("B20d"), QStringLiteral("B20e"), r.CNPJCPF, true, true);
    campoNFeW(g, TpcnTipoCampo::tcStr, "B20f", "IE", 1, 14, 1, r.IE, "Modelo");
    campoNFeW(g, TpcnTipoCampo::tcInt, "B20f", "mod", 2, 2, 1, r.modelo, "Modelo");
    campoNFeW(g, TpcnTipoCampo::tcInt, "B20g", "serie", 1, 3, 1, r.serie, "Série do Documento Fiscal");
    campoNFeW(g, TpcnTipoCampo::tcInt, "B20h", "nNF", 1, 9, 1, r.nNF, "Número do Documento Fiscal");
    g.wGrupo(QStringLiteral("/refNFP"));
}

void TNFeW::Gerar_Ide_NFref_refCTe(int i)
{
    const QString chave = zvAuxiliar::CaracteresDaChave(FNFe.Ide.NFref[i].refCTe);
    campoNFeW(FGerador, TpcnTipoCampo::tcEsp, "B20i", "refCTe", 44, 44, 1, chave,
              "Chave de acesso do CT-e referenciado");
    if (!zvAuxiliar::ChaveAcessoValida(chave))
        alertaNFeW(FGerador, "B20i", "refCTe", "Chave de acesso do CT-e referenciado", s("Conteúdo inválido"));
}

void TNFeW::Gerar_Ide_NFref_refECF(int i)
{
    TGerador& g = FGerador;
    const TRefECF& r = FNFe.Ide.NFref[i].RefECF;
    g.wGrupo(QStringLiteral("refECF"), QStringLiteral("B20j"));
    campoNFeW(g, TpcnTipoCampo::tcStr, "B20k", "mod", 2, 2, 1, zvConversao::ECFModRefToStr(r.modelo), "Modelo");
    campoNFeW(g, TpcnTipoCampo::tcInt, "B20l", "nECF", 3, 3, 1, r.nECF, "Número de ordem seqüencial do ECF");
    campoNFeW(g, TpcnTipoCampo::tcInt, "B20m", "nCOO", 6, 6, 1, r.nCOO,
              "Número do Contador de Ordem de Operação - COO");
    g.wGrupo(QStringLiteral("/refECF"));
}

void TNFeW::Gerar_Emit()
{
    TGerador& g = FGerador;
    const TEmit& e = FNFe.Emit;
    g.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    g.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), e.CNPJCPF, true, true);
    campoNFeW(g, TpcnTipoCampo::tcStr, "C03", "xNome", 2, 60, 1, e.xNome, "Razão Social ou Nome");
    campoNFeW(g, TpcnTipoCampo::tcStr, "C04", "xFant", 1, 60, 0, e.xFant, "Nome de Fantasia");
    Gerar_Emit_EnderEmit();
    g.IDNivel = QStringLiteral("C01");
    const bool isento = e.IE.trimmed() == QLatin1String("ISENTO");
    campoNFeW(g, TpcnTipoCampo::tcStr, "C17", "IE", 0, 14, 1, isento ? e.IE : ZvUtil::OnlyDigits(e.IE),
              "Inscrição Estadual");
    if (FOpcoes.ValidarInscricoes && FNFe.Ide.procEmi != TpcnProcessoEmissao::peAvulsaFisco) {
        if (e.IE.isEmpty())
            alertaNFeW(g, "C17", "IE", "Inscrição Estadual", s("Nenhum valor informado"));
        else if (!zvAuxiliar::IEValida(e.IE, zvAuxiliar::CodigoUFParaSigla(FNFe.Ide.cUF)))
            alertaNFeW(g, "C17", "IE", "Inscrição Estadual", s("Conteúdo inválido"));
    }
    campoNFeW(g, TpcnTipoCampo::tcStr, "C18", "IEST", 2, 14, 0, e.IEST, "Inscrição Estadual do Substituto tributário");
    campoNFeW(g, TpcnTipoCampo::tcStr, "C19", "IM", 1, 15, 0, e.IM, "Inscrição Municipal");
    if (!e.IM.isEmpty())
        campoNFeW(g, TpcnTipoCampo::tcStr, "C20", "CNAE", 7, 7, 0, e.CNAE,
                  "Classificação Nacional de Atividades Econômicas");
    if (versaoCentesimos() >= 200)
        campoNFeW(g, TpcnTipoCampo::tcStr, "C21", "CRT", 1, 1, 1, zvConversao::CRTToStr(e.CRT),
                  "Código de Regime Tributário");
    campoNFeW(g, TpcnTipoCampo::tcStr, "", "tpRegimeIBSCBS", 1, 1, 0, e.tpRegimeIBSCBS,
              "Tipo de Regime de Apuração do IBS e da CBS");
    g.wGrupo(QStringLiteral("/emit"));
}

void TNFeW::Gerar_Emit_EnderEmit()
{
    TGerador& g = FGerador;
    const TenderEmit& end = FNFe.Emit.EnderEmit;
    QString xUF, xMun;
    int cMun = 0;
    AjustarMunicipioUF(xUF, xMun, cMun, end.cPais, end.UF, end.xMun, end.cMun);
    g.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
    campoNFeW(g, TpcnTipoCampo::tcStr, "C06", "xLgr", 2, 60, 1, end.xLgr, "Logradouro");
    campoNFeW(g, TpcnTipoCampo::tcStr, "C07", "nro", 1, 60, 1,
              zvAuxiliar::AjustarNumeroEndereco(FOpcoes.AjustarTagNro, end.nro), "Número");
    campoNFeW(g, TpcnTipoCampo::tcStr, "C08", "xCpl", 1, 60, 0, end.xCpl, "Complemento (Endereço)");
    campoNFeW(g, TpcnTipoCampo::tcStr, "C09", "xBairro", 2, 60, 1, end.xBairro, "Bairro");
    campoNFeW(g, TpcnTipoCampo::tcInt, "C10", "cMun", 1, 7, 1, cMun, "Código do Município");
    if (!zvAuxiliar::MunicipioValido(cMun))
        alertaNFeW(g, "C10", "cMun", "Código do Município", s("Conteúdo inválido"));
    campoNFeW(g, TpcnTipoCampo::tcStr, "C11", "xMun", 2, 60, 1, xMun, "Nome do Município");
    campoNFeW(g, TpcnTipoCampo::tcStr, "C12", "UF", 2, 2, 1, xUF, "Sigla da UF");
    if (!zvAuxiliar::SiglaUFValida(xUF))
        alertaNFeW(g, "C12", "UF", "Sigla da UF", s("Conteúdo inválido"));
    campoNFeW(g, TpcnTipoCampo::tcInt, "C13", "CEP", 8, 8, 1, end.CEP, "CEP");
    // The emitter is in Brazil whatever the document holds.
    campoNFeW(g, TpcnTipoCampo::tcInt, "C14", "cPais", 4, 4, 0, 1058, "Código do País");
    campoNFeW(g, TpcnTipoCampo::tcStr, "C15", "xPais", 1, 60, 0, end.xPais, "Nome do País");
    campoNFeW(g, TpcnTipoCampo::tcStr, "C16", "fone", 6, 14, 0, ZvUtil::OnlyDigits(end.fone), "Telefone");
    g.wGrupo(QStringLiteral("/enderEmit"));
}

void TNFeW::Gerar_Avulsa()
{
    const TAvulsa& a = FNFe.Avulsa;
    if (a.CNPJ.trimmed().isEmpty())
        return;
    TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("avulsa"), QStringLiteral("D01"));
    campoNFeW(g, TpcnTipoCampo::tcStr, "D02", "CNPJ", 14, 14, 1, a.CNPJ, "CNPJ(MF)");
    campoNFeW(g, TpcnTipoCampo::tcStr, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Orgão emitente");
    campoNFeW(g, TpcnTipoCampo::tcStr, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente");
    campoNFeW(g, TpcnTipoCampo::tcStr, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente");
    campoNFeW(g, TpcnTipoCampo::tcStr, "D06", "fone", 6, 14, 0, ZvUtil::OnlyDigits(a.fone), "Telefone");
    campoNFeW(g, TpcnTipoCampo::tcStr, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF");
    if (!zvAuxiliar::SiglaUFValida(a.UF))
        alertaNFeW(g, "D07", "UF", "Sigla da UF", s("Conteúdo inválido"));
    campoNFeW(g, TpcnTipoCampo::tcStr, "D08", "nDAR", 1, 60, 0, a.nDAR, "Número do Documento Arrecadação de Receita");
    campoNFeW(g, TpcnTipoCampo::tcDat, "D09", "dEmi", 10, 10, 0, a.dEmi, "Data de emissão");
    campoNFeW(g, TpcnTipoCampo::tcDe2, "D10", "vDAR", 1, 15, 0, a.vDAR.ParaDouble(),
              "Valor total constante no Documento de arrecadação de Receita");
    campoNFeW(g, TpcnTipoCampo::tcStr, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição Fiscal emitente");
    campoNFeW(g, TpcnTipoCampo::tcDat, "D12", "dPag", 10, 10, 0, a.dPag,
              "Data de pagamento do Documento de Arrecadação");
    g.wGrupo(QStringLiteral("/avulsa"));
}

void TNFeW::Gerar_Dest()
{
    TGerador& g = FGerador;
    TDest& d = FNFe.Dest;
    const int v = versaoCentesimos();
    const int modelo = FNFe.Ide.modelo;
    const int ocorrenciaNFe = modelo == 55 ? 1 : 0;
    g.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
    const int cPais = d.EnderDest.cPais;
    if (v >= 300 && (!d.idEstrangeiro.isEmpty() || (cPais != 0 && cPais != 1058)))
        campoNFeW(g, TpcnTipoCampo::tcStr, "E03a", "idEstrangeiro", 0, 20, 1, d.idEstrangeiro,
                  "Documento de Identificação do Estrangeiro");
    else
        g.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), d.CNPJCPF, modelo == 55, true);
    const QString xNome = FNFe.Ide.tpAmb == TpcnTipoAmbiente::taHomologacao ? s(kHomologacaoDestNFeW) : d.xNome;
    campoNFeW(g, TpcnTipoCampo::tcStr, "E04", "xNome", 2, 60, ocorrenciaNFe, xNome, "Razão Social ou Nome");
    QString UF;
    if (modelo == 55 || !d.EnderDest.xLgr.trimmed().isEmpty()) {
        Gerar_Dest_EnderDest(UF);
        g.IDNivel = QStringLiteral("E01");
    }
    if (v >= 310)
        campoNFeW(g, TpcnTipoCampo::tcStr, "E16a", "indIEDest", 1, 1, 1, zvConversao::indIEDestToStr(d.indIEDest),
                  "Indicador da IE do Destinatário");
    else
        d.indIEDest = TpcnindIEDest::inContribuinte;
    if (d.indIEDest != TpcnindIEDest::inIsento && (!d.IE.isEmpty() || v < 300)) {
        const QString ie = d.IE.trimmed();
        const bool isento = ie == QLatin1String("ISENTO");
        if (ie.isEmpty()) {
            if (modelo != 65)
                campoNFeW(g, TpcnTipoCampo::tcStr, "E17", "IE", 0, 14, 1, QString(), "Inscrição Estadual");
        } else {
            campoNFeW(g, TpcnTipoCampo::tcStr, "E17", "IE", 0, 14, 1, isento ? d.IE : ZvUtil::OnlyDigits(d.IE),
                      "Inscrição Estadual");
        }
        if (FOpcoes.ValidarInscricoes && !ie.isEmpty() && !isento && !zvAuxiliar::IEValida(d.IE, UF))
            alertaNFeW(g, "E17", "IE", "Inscrição Estadual", s("Conteúdo inválido"));
    }
    campoNFeW(g, TpcnTipoCampo::tcStr, "E18", "ISUF", 8, 9, 0, d.ISUF, "Inscrição na SUFRAMA");
    if (FOpcoes.ValidarInscricoes && !d.ISUF.isEmpty() && !zvAuxiliar::SuframaValida(d.ISUF))
        alertaNFeW(g, "E18", "ISUF", "Inscrição na SUFRAMA", s("Conteúdo inválido"));
    campoNFeW(g, TpcnTipoCampo::tcStr, "E18a", "IM", 1, 15, 0, d.IM, "Inscrição Municipal");
    campoNFeW(g, TpcnTipoCampo::tcStr, "E19", "email", 1, 60, 0, d.Email, "Endereço de Email");
    g.wGrupo(QStringLiteral("/dest"));
}

void TNFeW::Gerar_Dest_EnderDest(QString& UF)
{
    TGerador& g = FGerador;
    const TenderDest& end = FNFe.Dest.EnderDest;
    QString xMun;
    int cMun = 0;
    AjustarMunicipioUF(UF, xMun, cMun, end.cPais, end.UF, end.xMun, end.cMun);
    g.wGrupo(QStringLiteral("enderDest"), QStringLiteral("E05"));
    campoNFeW(g, TpcnTipoCampo::tcStr, "E06", "xLgr", 2, 60, 1, end.xLgr, "Logradouro");
    campoNFeW(g, TpcnTipoCampo::tcStr, "E07", "nro", 1, 60, 1,
              zvAuxiliar::AjustarNumeroEndereco(FOpcoes.AjustarTagNro, end.nro), "Número");
    campoNFeW(g, TpcnTipoCampo::tcStr, "E08", "xCpl", 1, 60, 0, end.xCpl, "Complemento (Endereço)");
    campoNFeW(g, TpcnTipoCampo::tcStr, "E09", "xBairro", 1, 60, 1, end.xBairro, "Bairro");
    campoNFeW(g, TpcnTipoCampo::tcInt, "E10", "cMun", 1, 7, 1, cMun, "Código do Município");
    if (!zvAuxiliar::MunicipioValido(cMun))
        alertaNFeW(g, "E10", "cMun", "Código do Município", s("Conteúdo inválido"));
    campoNFeW(g, TpcnTipoCampo::tcStr, "E11", "xMun", 2, 60, 1, xMun, "Nome do Município");
    campoNFeW(g, TpcnTipoCampo::tcStr, "E12", "UF", 2, 2, 1, UF, "Sigla da UF");
    if (!zvAuxiliar::SiglaUFValida(UF))
        alertaNFeW(g, "E12", "UF", "Sigla da UF", s("Conteúdo inválido"));
    campoNFeW(g, TpcnTipoCampo::tcInt, "E13", "CEP", 8, 8, 0, end.CEP, "CEP");
    campoNFeW(g, TpcnTipoCampo::tcStr, "E14", "cPais", 1, 4, 0,
              end.cPais == 0 ? QString() : zvAuxiliar::IntComZeros(end.cPais, 4), "Código do País");
    if (end.cPais != 0 && zvAuxiliar::CodigoPaisValido(end.cPais) == -1)
        alertaNFeW(g, "E14", "cPais", "Código do País", s("Conteúdo inválido"));
    campoNFeW(g, TpcnTipoCampo::tcStr, "E15", "xPais", 2, 60, 0, end.xPais, "Nome do País");
    campoNFeW(g, TpcnTipoCampo::tcStr, "E16", "fone", 6, 14, 0, ZvUtil::OnlyDigits(end.fone), "Telefone");
    g.wGrupo(QStringLiteral("/enderDest"));
}

void TNFeW::Gerar_Retirada()
{
    const TRetirada& r = FNFe.Retirada;
    if (r.xLgr.trimmed().isEmpty())
        return;
    TGerador& g = FGerador;
    // The pickup place has no country of its own: the emitter's.
    QString xUF, xMun;
    int cMun = 0;
    AjustarMunicipioUF(xUF, xMun, cMun, FNFe.Emit.EnderEmit.cPais, r.UF, r.xMun, r.cMun);
    g.wGrupo(QStringLiteral("retirada"), QStringLiteral("F01"));
    g.wCampoCNPJCPF(QStringLiteral("F02"), QStringLiteral("F02a"), r.CNPJCPF, true, false);
    campoNFeW(g, TpcnTipoCampo::tcStr, "F03", "xLgr", 2, 60, 1, r.xLgr, "Logradouro");
    campoNFeW(g, TpcnTipoCampo::tcStr, "F04", "nro", 1, 60, 1,
              zvAuxiliar::AjustarNumeroEndereco(FOpcoes.AjustarTagNro, r.nro), "Número");
    campoNFeW(g, TpcnTipoCampo::tcStr, "F05", "xCpl", 1, 60, 0, r.xCpl, "Complemento (Endereço)");
    campoNFeW(g, TpcnTipoCampo::tcStr, "F06", "xBairro", 1, 60, 1, r.xBairro, "Bairro");
    campoNFeW(g, TpcnTipoCampo::tcInt, "F07", "cMun", 1, 7, 1, cMun, "Código do Município");
    if (!zvAuxiliar::MunicipioValido(cMun))
        alertaNFeW(g, "F07", "cMun", "Código do Município", s("Conteúdo inválido"));
    campoNFeW(g, TpcnTipoCampo::tcStr, "F08", "xMun", 2, 60, 1, xMun, "Nome do Município");
    campoNFeW(g, TpcnTipoCampo::tcStr, "F09", "UF", 2, 2, 1, xUF, "Sigla da UF");
    if (!zvAuxiliar::SiglaUFValida(xUF))
        alertaNFeW(g, "F09", "UF", "Sigla da UF", s("Conteúdo inválido"));
    g.wGrupo(QStringLiteral("/retirada"));
}

void TNFeW::Gerar_Entrega()
{
    const TEntrega& e = FNFe.Entrega;
    if (e.xLgr.trimmed().isEmpty())
        return;
    TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("entrega"), QStringLiteral("G01"));
    g.wCampoCNPJCPF(QStringLiteral("G02"), QStringLiteral("G02a"), e.CNPJCPF, true, false);
    campoNFeW(g, TpcnTipoCampo::tcStr, "G03", "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
    campoNFeW(g, TpcnTipoCampo::tcStr, "G04", "nro", 1, 60, 1,
              zvAuxiliar::AjustarNumeroEndereco(FOpcoes.AjustarTagNro, e.nro), "Número");
    campoNFeW(g, TpcnTipoCampo::tcStr, "G05", "xCpl", 1, 60, 0, e.xCpl, "Complemento (Endereço)");
    campoNFeW(g, TpcnTipoCampo::tcStr, "G06", "xBairro", 1, 60, 1, e.xBairro, "Bairro");
    campoNFeW(g, TpcnTipoCampo::tcInt, "G07", "cMun", 1, 7, 1, e.cMun, "Código do Município");
    if (!zvAuxiliar::MunicipioValido(e.cMun))
        alertaNFeW(g, "F07", "cMun", "Código do Município", s("Conteúdo inválido"));
    campoNFeW(g, TpcnTipoCampo::tcStr, "G08", "xMun", 2, 60, 1, e.xMun, "Nome do Município");
    campoNFeW(g, TpcnTipoCampo::tcStr, "G09", "UF", 2, 2, 1, e.UF, "Sigla da UF");
    if (!zvAuxiliar::SiglaUFValida(e.UF))
        alertaNFeW(g, "G09", "UF", "Sigla da UF", s("Conteúdo inválido"));
    g.wGrupo(QStringLiteral("/entrega"));
}

void TNFeW::Gerar_autXML()
{
    const TautXMLCollection& lista = FNFe.autXML;
    for (int i = 0; i < lista.Count(); ++i) {
        FGerador.wGrupo(QStringLiteral("autXML"), QStringLiteral("G50"));
        FGerador.wCampoCNPJCPF(QStringLiteral("G51"), QStringLiteral("G52"), lista[i].CNPJCPF, true, true);
        FGerador.wGrupo(QStringLiteral("/autXML"));
    }
    alertaLimite("G50", "autXML", "", lista.Count(), 10);
}

void TNFeW::Gerar_Det()
{
    TDetCollection& itens = FNFe.Det;
    for (int i = 0; i < itens.Count(); ++i) {
        const TDetCollectionItem& det = itens[i];
        // The attribute also reaches the TXT side as the field nItem.
        FGerador.wGrupo(QStringLiteral("det nItem=\"") + QString::number(det.Prod.nItem) + QLatin1Char('"'),
                        QStringLiteral("H01"));
        Gerar_Det_Prod(i);
        Gerar_Det_Imposto(i);
        if (det.pDevol > TDecimal4())
            Gerar_Det_ImpostoDevol(i);
        FGerador.IDNivel = QStringLiteral("H01");
        campoNFeW(FGerador, TpcnTipoCampo::tcStr, "V01", "infAdProd", 1, 500, 0, det.infAdProd,
                  "Informações adicionais do Produto");
        if (!det.DFeReferenciado.chaveAcesso.isEmpty()) {
            FGerador.wGrupo(QStringLiteral("DFeReferenciado"), QStringLiteral("VC01"));
            campoNFeW(FGerador, TpcnTipoCampo::tcStr, "VC02", "chaveAcesso", 44, 44, 1, det.DFeReferenciado.chaveAcesso,
                      "Chave de acesso do DF-e referenciado");
            if (det.DFeReferenciado.nItem > 0)
                campoNFeW(FGerador, TpcnTipoCampo::tcInt, "VC03", "nItem", 1, 3, 1, det.DFeReferenciado.nItem,
                          "Número do item do documento referenciado");
            FGerador.wGrupo(QStringLiteral("/DFeReferenciado"));
        }
        FGerador.wGrupo(QStringLiteral("/det"));
    }
    alertaLimite("H02", "nItem", "Numero do item", itens.Count(), 990);
}

void TNFeW::Gerar_Det_Imposto(int i)
{
    const TDetCollectionItem& det = FNFe.Det[i];
    const TISSQN& issqn = det.Imposto.ISSQN;
    const int v = versaoCentesimos();
    FGerador.wGrupo(QStringLiteral("imposto"), QStringLiteral("M01"));
    campoNFeW(FGerador, TpcnTipoCampo::tcDe2, "M02", "vTotTrib", 1, 15, 0, det.Imposto.vTotTrib.ParaDouble(),
              "Valor Aproximado Total de Tributos");
    const bool servico = issqn.cSitTrib != TpcnISSQNcSitTrib::ISSQNcSitTribVazio ||
                         (v > 300 && !issqn.cListServ.isEmpty());
    if (servico) {
        if (v >= 300)
            Gerar_Det_Imposto_IPI(i);
        Gerar_Det_Imposto_ISSQN(i);
    } else {
        Gerar_Det_Imposto_ICMS(i);
        Gerar_Det_Imposto_IPI(i);
        Gerar_Det_Imposto_II(i);
    }
    if (det.Imposto.bPisCofins) {
        Gerar_Det_Imposto_PIS(i);
        Gerar_Det_Imposto_PISST(i);
        Gerar_Det_Imposto_COFINS(i);
        Gerar_Det_Imposto_COFINSST(i);
    }
    if (det.Imposto.ICMSUFDest.pICMSInterPart > TDecimal4())
        Gerar_Det_Imposto_ICMSUFDest(i);
    Gerar_Det_Imposto_IBSCBS(i);
    FGerador.wGrupo(QStringLiteral("/imposto"));
}
