// The driver module's consults of a sent RPS by its number and of its batch's situation, and the
// cancellation of its issued note.
#include "fiscal/nfse/ModuloNFSe.h"
#include "fiscal/nfse/ModuloNFSeComum.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWebServices.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"
#include "dfe/nfse/RetCancNFSe.h"
#include "dfe/nfse/RetSitLote.h"
#include "dfe/nfse/RetornoNFSe.h"
#include "dfe/nfse/RotinasNFSe.h"
#include "dfe/nfse/WebServicesNFSe.h"
#include "dfe/nfse/ZvNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/NacionalNFSe.h"

#include <QSqlRecord>

#include <functional>

namespace {

// The RPS's type as the request carries it: the code of the schemas' tsTipoRps ("1" RPS, "2" mixed
// note, "3" coupon), never the enumeration's name, which a provider refuses.
QString tipoCodigoModuloNFSeConsultas(const QSqlRecord& rps)
{
    bool ok = false;
    const zvnfs::TnfseTipoRPS tipo = zvnfs::CodeToTipoRPS(ok, ModuloNFSeComum::TextoCol(rps, "CM_TIP_RPS").trimmed());
    return zvnfs::TipoRPSToCode(ok ? tipo : zvnfs::TnfseTipoRPS::trRPS);
}

// The engine's list holds the RPS's note: its stored XML, or, before it was issued, the RPS as it
// was sent (number, series, type and issuer).
void carregaNotaModuloNFSeConsultas(zvnfs::TZvNFSe& e, const QSqlRecord& rps)
{
    e.NotasFiscais().Clear();
    const QByteArray xml = rps.value(QStringLiteral("CM_XML")).toByteArray();
    if (!xml.trimmed().isEmpty())
        e.NotasFiscais().LoadFromString(xml);
    if (e.NotasFiscais().Count() > 0)
        return;
    zvnfs::TNFSe& n = e.NotasFiscais().Add().NFSe();
    n.IdentificacaoRps.Numero = ModuloNFSeComum::TextoCol(rps, "CM_NUM_RPS").trimmed();
    n.IdentificacaoRps.Serie = ModuloNFSeComum::TextoCol(rps, "CM_SER_IE").trimmed();
    bool ok = false;
    const zvnfs::TnfseTipoRPS tipo = zvnfs::CodeToTipoRPS(ok, ModuloNFSeComum::TextoCol(rps, "CM_TIP_RPS").trimmed());
    if (ok)
        n.IdentificacaoRps.Tipo = tipo;
    n.Prestador.Cnpj = e.Configuracoes().Geral().Emitente.CNPJ;
    n.Prestador.InscricaoMunicipal = e.Configuracoes().Geral().Emitente.InscMun;
    n.NumeroLote = ModuloNFSeComum::TextoCol(rps, "CM_NUM_LOTE").trimmed();
    n.Protocolo = ModuloNFSeComum::TextoCol(rps, "CM_NUM_PROT").trimmed();
}

// Asks until the consult succeeds or the user gives up ("Deseja consultar novamente?"; Ginfes's
// first failure retries without asking), counting down between the tries. The answer is what the
// last failed try said (an empty reply, a connection refused), empty once it succeeded.
QString repeteModuloNFSeConsultas(IJanelasNFSeZv& janelas, IMensagens& msg, const QString& sProvedor,
                                  const QString& sProgresso, const std::function<bool()>& consulta)
{
    janelas.Progresso(sProgresso);
    int falhas = 0;
    QString falha;
    for (;;) {
        bool ok = false;
        falha.clear();
        try {
            ok = consulta();
        } catch (const std::exception& e) {
            ok = false;
            falha = TZvDFe::MensagemDe(e);
        }
        if (ok)
            break;
        ++falhas;
        // Ginfes takes a while to list a note it has just issued.
        const bool semPerguntar = falhas == 1 && sProvedor == QLatin1String("ginfes");
        if (!semPerguntar && !msg.Pergunta(QStringLiteral("Deseja consultar novamente?"), kPergunta))
            break;
        ContagemProcessandoNFSeZv(janelas);
        janelas.Progresso(sProgresso);
    }
    janelas.FimProgresso();
    return falha;
}

} // namespace

QString TFrmModuloNFSe::ConsultaNFSe(int iCodRPS)
{
    if (!m_configurado)
        return {};
    if (m_nacional)
        return m_nacional->Consulta(iCodRPS);
    zvnfs::TZvNFSe& e = *m_zvNFSe;
    m_p.AbreAut();
    const QSqlRecord rps = ModuloNFSeComum::Rps(m_p, iCodRPS);
    zvnfs::TNFSeConsultarNFSeRPS& op = e.WebServices().ConsNFSeRps();
    const QString falha = repeteModuloNFSeConsultas(m_janelas, m_msg, sProvedor, QStringLiteral("CONSULTANDO NFS-E por RPS"), [&] {
        carregaNotaModuloNFSeConsultas(e, rps);
        return e.ConsultarNFSeporRps(ModuloNFSeComum::TextoCol(rps, "CM_NUM_RPS").trimmed(), ModuloNFSeComum::TextoCol(rps, "CM_SER_IE").trimmed(),
                                     tipoCodigoModuloNFSeConsultas(rps));
    });
    QStringList linhas;
    const QString r = examinaNota(iCodRPS, op.RetornoNFSe(), op.RetWS, linhas, false);
    if (linhas.isEmpty() && !falha.isEmpty())
        linhas << falha;
    m_janelas.Retorno({QStringLiteral("CONSULTA DE NFS-e POR RPS"), linhas});
    return r;
}

QString TFrmModuloNFSe::ConsultaSituacao(int iCodRPS)
{
    if (!m_configurado)
        return {};
    if (m_nacional)
        return m_nacional->Consulta(iCodRPS).isEmpty() ? QString() : QStringLiteral("OK");
    zvnfs::TZvNFSe& e = *m_zvNFSe;
    m_p.AbreAut();
    const QSqlRecord rps = ModuloNFSeComum::Rps(m_p, iCodRPS);
    zvnfs::TNFSeConsultarSituacaoLoteRPS& op = e.WebServices().ConsSitLoteRPS();
    const QString falha = repeteModuloNFSeConsultas(m_janelas, m_msg, sProvedor, s("CONSULTANDO SITUAÇÃO"), [&] {
        carregaNotaModuloNFSeConsultas(e, rps);
        return e.ConsultarSituacao(ModuloNFSeComum::TextoCol(rps, "CM_NUM_PROT").trimmed(), ModuloNFSeComum::TextoCol(rps, "CM_NUM_LOTE").trimmed());
    });
    TRetornoNFSeZv caixa{QStringLiteral("CONSULTA DE RPS: NFS-e"), {}};
    // A consult that got no answer is a failure, told with what went wrong, not a situation.
    if (!falha.isEmpty()) {
        caixa.paineis << falha;
        m_janelas.Retorno(caixa);
        return {};
    }
    if (const zvnfs::TretSitLote* ret = op.RetSitLote()) {
        caixa.paineis << s("Número do Lote: ") + ret->InfSit.NumeroLote
                      << s("Situação: ") + DevolveSituacaoLote(ret->InfSit.Situacao);
        for (int i = 0; i < ret->InfSit.MsgRetorno.Count(); ++i) {
            const auto& m = ret->InfSit.MsgRetorno[i];
            caixa.paineis << s("Código: ") + m.Codigo << QStringLiteral("Mensagem: ") + m.Mensagem
                          << s("Correção: ") + m.Correcao;
        }
    }
    m_janelas.Retorno(caixa);
    return QStringLiteral("OK");
}

QString TFrmModuloNFSe::CancelarNFSe(int iCodRPS, int iCodigo, const QString& sMotivo)
{
    if (!m_configurado)
        return {};
    if (m_nacional)
        return m_nacional->Cancela(iCodRPS, iCodigo, sMotivo);
    zvnfs::TZvNFSe& e = *m_zvNFSe;
    m_janelas.Progresso(QStringLiteral("CANCELANDO NFS-E"));
    const QSqlRecord rps = ModuloNFSeComum::Rps(m_p, iCodRPS);
    e.Configuracoes().Geral().SetConfigMunicipio();
    sProvedor = zvnfs::ProvedorToName(e.Configuracoes().Geral().Provedor()).toLower();
    e.NotasFiscais().Clear();
    e.NotasFiscais().LoadFromString(rps.value(QStringLiteral("CM_XML")).toByteArray());
    if (e.NotasFiscais().Count() > 0 && !sMotivo.trimmed().isEmpty())
        e.NotasFiscais()[0].NFSe().MotivoCancelamento = sMotivo;
    const QString numero = e.NotasFiscais().Count() > 0 ? e.NotasFiscais()[0].NFSe().Numero
                                                        : ModuloNFSeComum::TextoCol(rps, "CM_NUM_NFSE");
    zvnfs::TNFSeCancelarNFSe& op = e.WebServices().CancNFSe();
    bool aceito = false;
    try {
        // The reason typed goes with the request of the providers that carry one.
        aceito = e.CancelarNFSe(QString::number(iCodigo), QString(), sMotivo.trimmed());
    } catch (const std::exception& erro) {
        m_janelas.FimProgresso();
        m_msg.Aviso(TZvDFe::MensagemDe(erro), kAviso);
        return {};
    }
    m_janelas.FimProgresso();
    if (sProvedor == QLatin1String("speedgov") && op.RetWS.contains("<Sucesso>false</Sucesso>"))
        aceito = false;
    const zvnfs::TretCancNFSe* ret = op.RetCancNFSe();
    const bool cancelada = aceito && ret && (ret->InfCanc.DataHora != 0 || ret->Cancelada());
    // Accepted, but the reply's reading found no cancellation: read again, as a list of notes.
    if (aceito && !cancelada && DadosCancelamento(iCodRPS, sProvedor))
        return Codigo(TSituacaoRps::Cancelado);
    TRetornoNFSeZv caixa{QStringLiteral("CANCELAMENTO DE NFS-e"), {s("Número da NFS-e: ") + numero}};
    if (cancelada) {
        // The city cancelled the note: stored at once, whatever the consult after it says.
        MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kZv, iCodRPS, TTransicaoRpsNFSe::Cancelamento);
        caixa.paineis << s("Situação: NFS-e CANCELADA")
                      << QStringLiteral("Data/Hora Cancelmento: ") + ModuloNFSeComum::DataHora(ret->InfCanc.DataHora);
    } else {
        caixa.paineis << s("Situação: FALHA NO CANCELAMENTO");
    }
    if (!cancelada && sProvedor == QLatin1String("speedgov")) {
        const QString resposta = QString::fromUtf8(op.RetWS);
        caixa.paineis << s("Correção: ") + DevolveValorNode(QStringLiteral("MensagemRetorno|Correcao"), resposta)
                      << s("Código do Erro: ") + DevolveValorNode(QStringLiteral("MensagemRetorno|Codigo"), resposta)
                      << QStringLiteral("Mensagem de Erro: ")
                             + DevolveValorNode(QStringLiteral("MensagemRetorno|Mensagem"), resposta);
    } else if (ret) {
        for (int i = 0; i < ret->InfCanc.MsgRetorno.Count(); ++i) {
            const auto& m = ret->InfCanc.MsgRetorno[i];
            caixa.paineis << s("Código do Erro: ") + m.Codigo << QStringLiteral("Mensagem de Erro: ") + m.Mensagem
                          << s("Correção: ") + m.Correcao;
        }
    }
    m_janelas.Retorno(caixa);
    return cancelada ? Codigo(TSituacaoRps::Cancelado) : QStringLiteral("ERRO");
}

bool TFrmModuloNFSe::DadosCancelamento(int iCodRPS, const QString& sZVProvedor)
{
    if (!m_configurado)
        return false;
    zvnfs::TZvNFSe& e = *m_zvNFSe;
    zvnfs::TNFSeCancelarNFSe& op = e.WebServices().CancNFSe();
    try {
        const QString recebido = ZvUtil::Utf8BytesToText(op.RetornoWS);
        QString texto = ZvUtil::ReadXmlTag(recebido, QStringLiteral("outputXML"));
        if (texto.trimmed().isEmpty())
            texto = recebido;
        for (const char* d : {"<?xml version='1.0' encoding='UTF-8'?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                              "<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<?xml version=\"1.0\"?>"})
            texto.remove(QLatin1String(d));
        texto.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        const zvnfs::TnfseProvedor provedor = e.Configuracoes().Geral().Provedor();
        TLeitor campos;
        campos.Arquivo = Codificacao::ParaWindows1252(zvnfs::StripKnownXmlns(zvnfs::StripNamespacePrefixes(texto, provedor)));
        campos.Grupo = campos.rExtrai(1, QStringLiteral("CancelarNfseResposta"));
        if (sZVProvedor == QLatin1String("speedgov")
            && campos.rCampo(TpcnTipoCampo::tcStr, QStringLiteral("Sucesso")).toString().trimmed() == QLatin1String("false"))
            return false;
        zvnfs::TRetornoNFSe ret;
        ret.Leitor.Arquivo = Codificacao::ParaWindows1252(texto);
        ret.Provedor = provedor;
        ret.TabServicosExt = e.Configuracoes().Arquivos().TabServicosExt;
        ret.PathIniCidades = e.Configuracoes().Geral().PathIniCidades;
        ret.Operacao = QStringLiteral("Cancelar NFSe");
        ret.LerXml();
        if (ret.ListaNFSe.CompNFSe.Count() == 0)
            return false;
        MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kZv, iCodRPS, TTransicaoRpsNFSe::Cancelamento);
        const QString numero = e.NotasFiscais().Count() > 0 ? e.NotasFiscais()[0].NFSe().Numero
                                                            : ret.ListaNFSe.CompNFSe[0].NFSe.Numero;
        m_janelas.Retorno({QStringLiteral("CANCELAMENTO DE NFS-e"),
                           {s("Número da NFS-e: ") + numero, s("Situação: NFS-e CANCELADA"),
                            QStringLiteral("Data/Hora Cancelmento: ") + ModuloNFSeComum::DataHora(op.DataHora),
                            QStringLiteral("Motivo Cancelamento: ") + op.MotivoCancelamento}});
        return true;
    } catch (const std::exception& erro) {
        m_msg.Aviso(QStringLiteral("Falha na Leitura do Retorno [") + TZvDFe::MensagemDe(erro) + QLatin1Char(']'), kAviso);
        return false;
    }
}
