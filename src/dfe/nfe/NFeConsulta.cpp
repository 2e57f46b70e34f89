#include "dfe/nfe/NFeConsulta.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/InutNFe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeWSTexto.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"

#include <QFile>

using zvConversao::TpcnTipoEmissao;
using zvConversaoNFe::TpcnModeloDF;
using zvConversaoNFe::TpcnVersaoDF;

namespace {

const QByteArray kDeclaracaoNFeConsulta = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Bahia still names its layout 3.10 services without the version suffix.
bool bahia310NFeConsulta(TConfiguracoesNFe& conf, TpcnModeloDF modelo)
{
    return conf.WebServices().UFCodigo() == 29 && modelo == TpcnModeloDF::moNFe
           && conf.Geral().VersaoDF() == TpcnVersaoDF::ve310 && conf.Geral().FormaEmissao() == TpcnTipoEmissao::teNormal;
}

} // namespace

// ================================================================ TNFeConsulta

TNFeConsulta::TNFeConsulta(TZvNFe& owner, TNotasFiscais& notas)
    : TNFeWebService(owner, TLayOut::LayNfeConsulta), m_notas(notas)
{
    TNFeConsulta::Clear();
}

TNFeConsulta::~TNFeConsulta() = default;

void TNFeConsulta::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stNFeConsulta;
    FPLayout = TLayOut::LayNfeConsulta;
    ArqEnv = QStringLiteral("ped-sit");
    ArqResp = QStringLiteral("sit");
    verAplic.clear();
    cStat = 0;
    XMotivo.clear();
    Protocolo.clear();
    DhRecbto = 0;
    versao.clear();
    RetNFeDFe.clear();
    TpAmb = ZvNFe().Configuracoes().WebServices().Ambiente();
    cUF = ZvNFe().Configuracoes().WebServices().UFCodigo();
    m_protNFe = TProcNFe();
    m_retCancNFe = TRetCancNFe();
    m_xmlProtNFe.clear();
    m_procEventoNFe.clear();
}

void TNFeConsulta::SetNFeChave(const QString& valor)
{
    if (valor == m_nfeChave)
        return;
    // An alphanumeric CNPJ keeps its capitals in the key.
    const QString digitos = zvAuxiliar::CaracteresDaChave(valor);
    if (!zvAuxiliar::ChaveAcessoValida(digitos))
        throw EZvNFeException(s("Chave \"") + valor + s("\" inválida."));
    m_nfeChave = digitos;
}

void TNFeConsulta::DefinirURL()
{
    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    VersaoServico.clear();
    URL.clear();
    bool ok = false;
    const TpcnModeloDF modelo = zvConversaoNFe::StrToModeloDF(ok, zvAuxiliar::ModeloDaChave(m_nfeChave));
    const QString prefixo = ok ? zvConversaoNFe::ModeloDFToPrefixo(modelo) : ZvNFe().GetNomeModeloDFe();
    cUF = zvAuxiliar::CodigoUFDaChave(m_nfeChave);

    double versaoLayout = 0;
    TNotasFiscais& notas = m_notas;
    if (notas.Count() == 0) {
        TpAmb = conf.WebServices().Ambiente();
        versaoLayout = zvConversaoNFe::VersaoDFToDbl(conf.Geral().VersaoDF());
    } else {
        TpAmb = notas[0].NFe().Ide.tpAmb;
        versaoLayout = notas[0].NFe().infNFe.GetVersao();
    }
    // The key's own state answers for it, whatever state is configured; a contingency service
    // knows only what it authorised, and a key it does not hold would be told as unknown.
    const QString uf = SecaoDaChave(m_nfeChave);
    FPDFeOwner->LerServicoDeParams(prefixo, uf, TpAmb, QStringLiteral("NfeConsultaProtocolo"), versaoLayout, URL);
    VersaoServico = VersaoComDuasCasas(versaoLayout);
}

void TNFeConsulta::DefinirServicoEAction()
{
    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    if (conf.Geral().VersaoDF() == TpcnVersaoDF::ve400) {
        Servico = NameSpaceServico() + QStringLiteral("NFeConsultaProtocolo4");
        SoapAction = Servico + QStringLiteral("/nfeConsultaNF");
    } else if (bahia310NFeConsulta(conf, conf.Geral().ModeloDF())) {
        Servico = NameSpaceServico() + QStringLiteral("NfeConsulta");
        SoapAction = Servico;
    } else {
        Servico = NameSpaceServico() + QStringLiteral("NfeConsulta2");
        SoapAction = Servico;
    }
}

QString TNFeConsulta::MontarUFSoap() { return QStringLiteral("<cUF>%1</cUF>").arg(cUF); }

QString TNFeConsulta::PrefixoArquivo() { return m_nfeChave.trimmed(); }

void TNFeConsulta::DefinirDadosMsg()
{
    TConsSitNFe cons;
    AplicarOpcoesGerador(cons.Gerador.Opcoes);
    cons.tpAmb = TpAmb;
    cons.chNFe = m_nfeChave;
    cons.Versao = VersaoServico;
    cons.GerarXML();
    DadosMsg = NFeWSTexto::MensagemUtf8(cons.Gerador);
}

bool TNFeConsulta::TratarResposta()
{
    RetWS = NFeWSTexto::ElementoDaResposta(
        RetornoWS, {QStringLiteral("NfeConsultaNF2Result"), QStringLiteral("NfeConsultaNFResult"),
                    QStringLiteral("nfeResultMsg")});
    const QByteArray lido = NFeWSTexto::ParaLeitor(RetWS);
    TRetConsSitNFe ret;
    ret.Leitor.Arquivo = lido;
    ret.LerXml();

    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    XMotivo = ret.xMotivo;
    cUF = ret.cUF;
    Msg = XMotivo;

    bool cancelamento = false;
    if (ret.retCancNFe.cStat >= 1) {
        TRetCancNFe& c = m_retCancNFe;
        c.versao = ret.retCancNFe.versao;
        c.tpAmb = ret.retCancNFe.tpAmb;
        c.verAplic = ret.retCancNFe.verAplic;
        c.cStat = ret.retCancNFe.cStat;
        c.xMotivo = ret.retCancNFe.xMotivo;
        c.cUF = ret.retCancNFe.cUF;
        c.chNFE = ret.retCancNFe.chNFE;
        c.dhRecbto = ret.retCancNFe.dhRecbto;
        c.nProt = ret.retCancNFe.nProt;
        Protocolo = c.nProt;
        DhRecbto = c.dhRecbto;
        cancelamento = true;
    }

    m_protNFe.Assign(ret.protNFe);
    m_xmlProtNFe = ret.XMLprotNFe;

    // Each processed event of the reply, read on its own.
    m_procEventoNFe.clear();
    TLeitor eventos;
    eventos.Arquivo = lido;
    for (int k = 1;; ++k) {
        const QByteArray grupo = eventos.rExtrai(1, QStringLiteral("procEventoNFe"), {}, k);
        if (grupo.isEmpty())
            break;
        auto ev = std::make_unique<TRetEventoNFe>();
        ev->Leitor.Arquivo = grupo;
        ev->LerXml();
        ev->XML = Codificacao::DeWindows1252(grupo).toUtf8();
        for (TRetInfEvento& r : ev->retEvento) {
            r.XML = ev->XML;
            if (r.tpEvento == zvConversao::TpcnTpEvento::teCancelamento) {
                Protocolo = r.nProt;
                DhRecbto = ZvUtil::DateTimeToDays(r.dhRegEvento);
                Msg = r.xMotivo;
                cancelamento = true;
            }
        }
        m_procEventoNFe.push_back(std::move(ev));
    }

    if (!cancelamento && !m_protNFe.nProt.isEmpty()) {
        Protocolo = m_protNFe.nProt;
        DhRecbto = m_protNFe.dhRecbto;
        Msg = m_protNFe.xMotivo;
    }

    const bool resultado = TZvNFe::CstatProcessado(cStat) || TZvNFe::CstatCancelada(cStat);
    atualizaDocumento(resultado, Codificacao::DeWindows1252(lido));
    return resultado;
}

void TNFeConsulta::atualizaDocumento(bool resultado, const QString& resposta)
{
    TNotasFiscais& notas = m_notas;
    NotaFiscal* nota = nullptr;
    for (int i = 0; i < notas.Count() && !nota; ++i)
        if (notas[i].NumID() == m_nfeChave)
            nota = &notas[i];
    if (!nota)
        return;

    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    const bool cancelada = TZvNFe::CstatCancelada(cStat);
    const bool atualiza = !m_xmlProtNFe.isEmpty() && (!cancelada || conf.Geral().AtualizarXMLCancelado);

    const QString digestDoc = nota->NFe().signature.DigestValue;
    if (conf.Geral().ValidarDigest && !m_protNFe.digVal.isEmpty() && !digestDoc.isEmpty()
        && m_protNFe.digVal.compare(digestDoc, Qt::CaseInsensitive) != 0)
        throw EZvNFeException(s("DigestValue do documento ") + nota->NumID() + s(" não confere."));

    TProcNFe& proc = nota->NFe().procNFe;
    proc.cStat = cStat;
    if (atualiza) {
        proc.tpAmb = TpAmb;
        proc.verAplic = verAplic;
        proc.chNFe = m_protNFe.chNFe.isEmpty() ? m_nfeChave : m_protNFe.chNFe;
        proc.dhRecbto = DhRecbto;
        proc.nProt = Protocolo;
        proc.digVal = m_protNFe.digVal;
        proc.xMotivo = XMotivo;

        // The signed document is kept byte for byte: a cancelled one is never written again from
        // the model (its signature would no longer hold), and a stored nfeProc stays as it is.
        const QString original = QString::fromUtf8(ZvUtil::RemoveXmlDeclaration(nota->XMLOriginal()));
        const bool jaProcessada = original.contains(QLatin1String("<nfeProc")) && original.contains(QLatin1String("<protNFe"));
        if (!(cancelada && jaProcessada)) {
            TProcNFe p;
            p.XML_NFe = original;
            p.XML_prot = m_xmlProtNFe;
            p.Versao = VersaoServico;
            if (p.GerarXML())
                nota->SetXMLOriginal(Codificacao::DeWindows1252(p.Gerador.ArquivoFormatoXML).toUtf8());
        }
    }

    RetNFeDFe.clear();
    const qsizetype inicioEventos = resposta.indexOf(QLatin1String("<procEventoNFe"));
    if (inicioEventos >= 0) {
        qsizetype fimEventos = resposta.indexOf(QLatin1String("</retConsSitNFe"), inicioEventos);
        if (fimEventos < 0)
            fimEventos = resposta.size();
        const QString eventos = resposta.mid(inicioEventos, fimEventos - inicioEventos);
        const QString conteudoProc =
            ZvUtil::ReadXmlTag(QString::fromUtf8(nota->XMLOriginal()), QStringLiteral("nfeProc"));
        RetNFeDFe = QString::fromUtf8(kDeclaracaoNFeConsulta) + QStringLiteral("<NFeDFe><procNFe versao=\"") + versao
                    + QStringLiteral("\">") + conteudoProc + QStringLiteral("</procNFe><procEventoNFe versao=\"") + versao
                    + QStringLiteral("\">") + eventos + QStringLiteral("</procEventoNFe></NFeDFe>");
    }

    if (resultado && atualiza && conf.Arquivos().Salvar) {
        const QDateTime data = conf.Arquivos().EmissaoPathNFe ? ZvUtil::DaysToDateTime(nota->NFe().Ide.dEmi)
                                                              : QDateTime::currentDateTime();
        const QString pasta = conf.Arquivos().GetPathNFe(data, nota->NFe().Emit.CNPJCPF, nota->NFe().Ide.modelo);
        if (!RetNFeDFe.isEmpty())
            FPDFeOwner->Gravar(m_nfeChave + QStringLiteral("-NFeDFe.xml"), RetNFeDFe.toUtf8(), pasta);
        if (!nota->NomeArq().isEmpty() && QFile::exists(nota->NomeArq()))
            FPDFeOwner->Gravar(nota->NomeArq(), nota->XMLOriginal());
        if (nota->NomeArq() != nota->CalcularNomeArquivoCompleto())
            nota->GravarXML();
    }
}

QString TNFeConsulta::MontarMsgLog()
{
    return s("Versão Layout: %1 \r\nIdentificador: %2 \r\nAmbiente: %3 \r\nVersão Aplicativo: %4 \r\n"
             "Status Código: %5 \r\nStatus Descrição: %6 \r\nUF: %7 \r\nChave Acesso: %8 \r\n"
             "Recebimento: %9 \r\nProtocolo: %10 \r\nDigest Value: %11 \r\n")
        .arg(versao, m_nfeChave, zvConversao::TipoAmbienteToStr(TpAmb), verAplic, QString::number(cStat), XMotivo,
             zvAuxiliar::CodigoUFParaSigla(cUF), m_nfeChave, NFeWSTexto::DataHora(DhRecbto))
        .arg(Protocolo, m_protNFe.digVal);
}

// ================================================================ TNFeInutilizacao

TNFeInutilizacao::TNFeInutilizacao(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNfeInutilizacao)
{
    TNFeInutilizacao::Clear();
}

void TNFeInutilizacao::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stNFeInutilizacao;
    FPLayout = TLayOut::LayNfeInutilizacao;
    ArqEnv = QStringLiteral("ped-inu");
    ArqResp = QStringLiteral("inu");
    ID.clear();
    NomeArquivo.clear();
    Protocolo.clear();
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = 0;
    m_xmlProcInutNFe.clear();
    TpAmb = ZvNFe().Configuracoes().WebServices().Ambiente();
    cUF = ZvNFe().Configuracoes().WebServices().UFCodigo();
}

void TNFeInutilizacao::SetJustificativa(const QString& valor)
{
    const QString texto = valor.trimmed();
    if (texto.isEmpty())
        LevantarErro(s("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
    else if (texto.size() < 15)
        LevantarErro(s("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo "
                       "15 caracteres"));
    else
        m_justificativa = texto;
}

void TNFeInutilizacao::DefinirURL()
{
    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    VersaoServico.clear();
    URL.clear();
    bool ok = false;
    const TpcnModeloDF modelo = zvConversaoNFe::StrToModeloDF(ok, QString::number(Modelo));
    if (!ok)
        throw EZvNFeException(s("Modelo Inválido: ") + QString::number(Modelo));
    double versaoLayout = zvConversaoNFe::VersaoDFToDbl(conf.Geral().VersaoDF());
    // A voiding goes to the configured state itself, never to a contingency service.
    FPDFeOwner->LerServicoDeParams(zvConversaoNFe::ModeloDFToPrefixo(modelo), conf.WebServices().UF(),
                                   conf.WebServices().Ambiente(), QStringLiteral("NfeInutilizacao"), versaoLayout, URL);
    VersaoServico = VersaoComDuasCasas(versaoLayout);
}

void TNFeInutilizacao::DefinirServicoEAction()
{
    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    bool ok = false;
    const TpcnModeloDF modelo = zvConversaoNFe::StrToModeloDF(ok, QString::number(Modelo));
    if (conf.Geral().VersaoDF() == TpcnVersaoDF::ve400) {
        Servico = NameSpaceServico() + QStringLiteral("NFeInutilizacao4");
        SoapAction = Servico + QStringLiteral("/nfeInutilizacaoNF");
    } else if (ok && bahia310NFeConsulta(conf, modelo)) {
        Servico = NameSpaceServico() + QStringLiteral("NfeInutilizacao");
        SoapAction = Servico + QStringLiteral("/NfeInutilizacao");
    } else {
        Servico = NameSpaceServico() + QStringLiteral("NfeInutilizacao2");
        SoapAction = Servico;
    }
}

void TNFeInutilizacao::DefinirDadosMsg()
{
    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    TinutNFe inut;
    AplicarOpcoesGerador(inut.Gerador.Opcoes);
    inut.tpAmb = conf.WebServices().Ambiente();
    inut.cUF = conf.WebServices().UFCodigo();
    inut.ano = Ano;
    inut.CNPJ = CNPJ;
    inut.modelo = Modelo;
    inut.serie = Serie;
    inut.nNFIni = NumeroInicial;
    inut.nNFFin = NumeroFinal;
    inut.xJust = m_justificativa;
    inut.Versao = VersaoServico;
    inut.GerarXML();
    AssinarDadosMsg(NFeWSTexto::MensagemUtf8(inut.Gerador), QStringLiteral("inutNFe"), QStringLiteral("infInut"),
                    s("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
    // The message goes inside the envelope's body: no declaration of its own.
    DadosMsg = ZvUtil::RemoveXmlDeclaration(DadosMsg);
    ID = inut.ID;
}

QString TNFeInutilizacao::PrefixoArquivo() { return zvAuxiliar::CaracteresDaChave(ID).trimmed(); }

QString TNFeInutilizacao::pastaInutilizacao()
{
    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    return conf.Arquivos().GetPathInu(conf.Arquivos().SepararPorCNPJ ? CNPJ : QString());
}

void TNFeInutilizacao::GravarEnvio()
{
    TNFeWebService::GravarEnvio();
    if (ZvNFe().Configuracoes().Geral().Salvar && !ArqEnv.isEmpty())
        FPDFeOwner->Gravar(PrefixoArquivo() + QStringLiteral("-") + ArqEnv + QStringLiteral(".xml"), DadosMsg,
                           pastaInutilizacao());
}

void TNFeInutilizacao::GravarResposta()
{
    TNFeWebService::GravarResposta();
    if (ZvNFe().Configuracoes().Geral().Salvar && !ArqResp.isEmpty())
        FPDFeOwner->Gravar(PrefixoArquivo() + QStringLiteral("-") + ArqResp + QStringLiteral(".xml"), RetWS,
                           pastaInutilizacao());
}

bool TNFeInutilizacao::TratarResposta()
{
    RetWS = NFeWSTexto::ElementoDaResposta(
        RetornoWS, {QStringLiteral("nfeInutilizacaoNF2Result"), QStringLiteral("nfeInutilizacaoNFResult"),
                    QStringLiteral("nfeResultMsg")});
    TRetInutNFe ret;
    ret.Leitor.Arquivo = NFeWSTexto::ParaLeitor(RetWS);
    ret.LerXml();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    cUF = ret.cUF;
    dhRecbto = ret.dhRecbto;
    Protocolo = ret.nProt;
    Msg = xMotivo;

    // 563: the same range was voided before; the voiding is kept all the same.
    if (cStat == 102 || cStat == 563) {
        m_xmlProcInutNFe = kDeclaracaoNFeConsulta + "<ProcInutNFe versao=\"" + VersaoServico.toUtf8() + "\" xmlns=\""
                           + QByteArray(kNamespaceNFe) + "\">" + DadosMsg + RetWS + "</ProcInutNFe>";
        NomeArquivo = ZvUtil::WithTrailingBackslash(pastaInutilizacao()) + PrefixoArquivo()
                      + QStringLiteral("-procInutNFe.xml");
        if (ZvNFe().Configuracoes().Arquivos().Salvar)
            FPDFeOwner->Gravar(NomeArquivo, m_xmlProcInutNFe);
    }
    return cStat == 102;
}

QString TNFeInutilizacao::MontarMsgLog()
{
    return s("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
             "Status Descrição: %5 \r\nUF: %6 \r\nRecebimento: %7 \r\n")
        .arg(versao, zvConversao::TipoAmbienteToStr(TpAmb), verAplic, QString::number(cStat), xMotivo,
             zvAuxiliar::CodigoUFParaSigla(cUF), NFeWSTexto::DataHora(dhRecbto));
}

// ================================================================ TNFeConsultaCadastro

TNFeConsultaCadastro::TNFeConsultaCadastro(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNfeCadastro)
{
    TNFeConsultaCadastro::Clear();
}

void TNFeConsultaCadastro::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stNFeCadastro;
    FPLayout = TLayOut::LayNfeCadastro;
    ArqEnv = QStringLiteral("ped-cad");
    ArqResp = QStringLiteral("cad");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    DhCons = 0;
    cUF = ZvNFe().Configuracoes().WebServices().UFCodigo();
    m_retConsCad = TRetConsCad();
}

void TNFeConsultaCadastro::SetIE(const QString& valor)
{
    if (!valor.isEmpty()) {
        m_cnpj.clear();
        m_cpf.clear();
    }
    m_ie = valor;
}

void TNFeConsultaCadastro::SetCNPJ(const QString& valor)
{
    if (!valor.isEmpty()) {
        m_ie.clear();
        m_cpf.clear();
    }
    m_cnpj = valor;
}

void TNFeConsultaCadastro::SetCPF(const QString& valor)
{
    if (!valor.isEmpty()) {
        m_ie.clear();
        m_cnpj.clear();
    }
    m_cpf = valor;
}

void TNFeConsultaCadastro::DefinirURL()
{
    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    VersaoServico.clear();
    URL.clear();
    double versaoLayout = zvConversaoNFe::VersaoDFToDbl(conf.Geral().VersaoDF());
    if (UF.isEmpty())
        UF = conf.WebServices().UF();
    FPDFeOwner->LerServicoDeParams(ZvNFe().GetNomeModeloDFe(), UF, conf.WebServices().Ambiente(),
                                   QStringLiteral("NfeConsultaCadastro"), versaoLayout, URL);
    VersaoServico = VersaoComDuasCasas(versaoLayout);
}

void TNFeConsultaCadastro::DefinirServicoEAction()
{
    Servico = NameSpaceServico() + QStringLiteral("CadConsultaCadastro2");
    SoapAction = Servico;
}

QString TNFeConsultaCadastro::MontarUFSoap()
{
    return QStringLiteral("<cUF>%1</cUF>").arg(zvAuxiliar::SiglaParaCodigoUF(UF));
}

void TNFeConsultaCadastro::DefinirDadosMsg()
{
    TConsCad cons;
    AplicarOpcoesGerador(cons.Gerador.Opcoes);
    cons.UF = UF;
    cons.IE = m_ie;
    cons.CNPJ = m_cnpj;
    cons.CPF = m_cpf;
    // The registration message has one layout, 2.00, whatever version the service has.
    cons.Versao = QStringLiteral("2.00");
    cons.GerarXML();
    DadosMsg = NFeWSTexto::MensagemUtf8(cons.Gerador);
}

bool TNFeConsultaCadastro::TratarResposta()
{
    RetWS = NFeWSTexto::ElementoDaResposta(RetornoWS, {QStringLiteral("consultaCadastro2Result")});
    m_retConsCad.Leitor.Arquivo = NFeWSTexto::ParaLeitor(RetWS);
    m_retConsCad.LerXML();
    versao = m_retConsCad.versao;
    verAplic = m_retConsCad.verAplic;
    cStat = m_retConsCad.cStat;
    xMotivo = m_retConsCad.xMotivo;
    DhCons = m_retConsCad.dhCons;
    cUF = m_retConsCad.cUF;
    Msg = xMotivo;
    return cStat == 111 || cStat == 112;
}

QString TNFeConsultaCadastro::MontarMsgLog()
{
    return s("Versão Layout: %1 \r\nVersão Aplicativo: %2 \r\nStatus Código: %3 \r\nStatus Descrição: %4 \r\n"
             "UF: %5 \r\nConsulta: %6 \r\n")
        .arg(versao, verAplic, QString::number(cStat), xMotivo, zvAuxiliar::CodigoUFParaSigla(cUF),
             NFeWSTexto::DataHora(DhCons));
}
