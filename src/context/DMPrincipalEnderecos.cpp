// Addresses: the postal-code lookup through two outside services, and the IBGE code of a city.
// The wait window is the frames' (ui/FrmPesqCEP.cpp plugs it in when the library loads).
#include "context/DMPrincipal.h"

#include "context/ClienteHttp.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "context/NaoMostrar.h"
#include "core/Texto.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QSqlQuery>
#include <QUrl>
#include <QWidget>
#include <QXmlStreamReader>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

const QString kFalhaServico = QStringLiteral(
    "Não foi possível utilizar o serviço de consulta de CEP.\rVerifique sua conexão com internet, "
    "configurações de rede do computador, anti-virus e tente novamente.");
const QString kVerifiqueEndereco = QStringLiteral(
    "Verifique os dados do endereço, pois podem existir erros nas informações retornadas.");
const QString kMunicipioComErro = QStringLiteral(
    "Foi reportado um erro no município retornado para esse CEP. Favor verificar/alterar o município manualmente.");
const int kMsgCEP = 7; // the silenceable notice of the lookup

// Where the first service's notices wait while PesquisaCEP has its wait window up (BuscaCEP2
// called alone shows them at once).
thread_local QList<std::function<void()>>* t_avisosAdiados = nullptr;

long TempoLimiteMs()
{
    bool ok = false;
    const int s = Instalacao::Config(QStringLiteral("CEP/TempoLimite"), 10).toInt(&ok);
    return ok && s > 0 ? long(s) * 1000 : 10000;
}

// A service address from the settings: only http and https.
QByteArray EnderecoServico(const QString& endereco)
{
    const QUrl url(endereco.trimmed());
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.host().isEmpty())
        return {};
    return url.toEncoded();
}

// The CEP as the services may receive it: LimpaString's signs removed and nothing but digits
// left, or an empty text. The code ends up in a request, so nothing else may pass.
QString CEPLimpo(const QString& sCEP)
{
    const QString limpo = TDMPrincipal::LimpaString(sCEP).trimmed();
    for (const QChar ch : limpo)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return {};
    return limpo;
}

// The answer's text: the XML declaration names its encoding (the first service answers in
// ISO-8859-1); UTF-8 otherwise.
QString TextoDaResposta(const QByteArray& corpo)
{
    const QByteArray inicio = corpo.left(100).toLower();
    if (inicio.contains("iso-8859-1") || inicio.contains("windows-1252"))
        return QString::fromLatin1(corpo);
    return QString::fromUtf8(corpo);
}

QByteArray EscapaXml(const QString& t)
{
    return t.toHtmlEscaped().toUtf8();
}

// The text the SOAP operation returned: the first element inside the response element of the
// body. False for a fault or an answer that is no SOAP envelope.
bool RetornoSoap(const QByteArray& corpo, QString& retorno)
{
    QXmlStreamReader xml(corpo);
    int profundidadeCorpo = -1;
    int profundidade = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++profundidade;
            const QStringView nome = xml.name();
            if (profundidadeCorpo < 0) {
                if (nome == QLatin1String("Body"))
                    profundidadeCorpo = profundidade;
                continue;
            }
            if (profundidade == profundidadeCorpo + 1 && nome == QLatin1String("Fault"))
                return false;
            if (profundidade == profundidadeCorpo + 2) {
                retorno = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                return true;
            }
        } else if (xml.isEndElement()) {
            --profundidade;
        }
    }
    return false;
}

} // namespace

std::optional<TEnderecoCEP> TDMPrincipal::BuscaCEP2(const QString& sCEP)
{
    const QString cep = CEPLimpo(sCEP);
    if (cep.size() != 8)
        return std::nullopt;
    Http::TPedido pedido;
    pedido.url = EnderecoServico(Instalacao::Config(QStringLiteral("CEP/Servico1"),
                                                    QStringLiteral("http://cep.republicavirtual.com.br/web_cep.php"))
                                     .toString());
    if (pedido.url.isEmpty())
        return std::nullopt;
    pedido.campos = {{"cep", cep.toLatin1()}, {"formato", "xml"}};
    pedido.tempoLimiteMs = TempoLimiteMs();
    const Http::TResposta r = Http::RequisitaSemTravar(pedido);
    if (!r.ok)
        return std::nullopt;
    const QString xml = TextoDaResposta(r.corpo);
    if (Texto::DevolveValorNode(QStringLiteral("resultado"), xml).trimmed() != QLatin1String("1"))
        return std::nullopt;
    const auto valor = [&](const char* no) {
        const QString v = Texto::DevolveValorNode(QLatin1String(no), xml);
        return v == QLatin1String("N/A") ? QString() : v;
    };
    const TEnderecoCEP endereco{valor("tipo_logradouro") + QLatin1Char(' ') + valor("logradouro"), valor("bairro"),
                                valor("cidade"), valor("uf")};
    QList<std::function<void()>> meus;
    QList<std::function<void()>>& fila = t_avisosAdiados ? *t_avisosAdiados : meus;
    if (cep == QLatin1String("75904300"))
        fila << [this] { m_msg.Aviso(kMunicipioComErro, QStringLiteral("Aviso")); };
    fila << [this] {
        TNaoMostrar(*this).MsgGeralNaoMostrar(kMsgCEP, QStringLiteral("FrmPrincipal"), false, QString(),
                                              kVerifiqueEndereco, QStringLiteral("Aviso"));
    };
    for (const auto& a : meus)
        a();
    return endereco;
}

std::optional<TEnderecoCEP> TDMPrincipal::PesquisaCEP(const QString& sCEP)
{
    m_bCEPSemServico = false;
    // The wait window only where there is a screen to show it on.
    QPointer<QWidget> espera;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && EsperaCEP()) {
        espera = EsperaCEP()(*this);
        espera->setAttribute(Qt::WA_DeleteOnClose);
        espera->show();
        espera->repaint();
    }
    // Every notice of the lookup comes after the wait window is gone: shown while it is up, a
    // notice was half hidden behind it.
    QList<std::function<void()>> avisos;
    const auto fechaEspera = [&espera, &avisos] {
        if (espera)
            espera->close();
        for (const auto& a : std::as_const(avisos))
            a();
        avisos.clear();
    };

    t_avisosAdiados = &avisos;
    const std::optional<TEnderecoCEP> achado = BuscaCEP2(sCEP);
    t_avisosAdiados = nullptr;
    if (achado) {
        fechaEspera();
        return achado;
    }

    const QString cep = CEPLimpo(sCEP);
    if (cep.isEmpty()) {
        fechaEspera();
        return std::nullopt;
    }
    Http::TPedido pedido;
    const QByteArray host = EnderecoServico(Instalacao::Config(QStringLiteral("CEP/HostServico2"),
                                                               QStringLiteral("https://www.byjg.com.br"))
                                                .toString());
    bool falhou = host.isEmpty();
    Http::TResposta r;
    if (!falhou) {
        QByteArray base = host;
        while (base.endsWith('/'))
            base.chop(1);
        pedido.url = base + "/site/webservice.php/ws/cep";
        const QString usuario = Instalacao::Config(QStringLiteral("CEP/Usuario")).toString();
        const QString senha = Instalacao::Segredo(QStringLiteral("CEP/Senha"));
        pedido.usuario = usuario.toUtf8();
        pedido.senha = senha.toUtf8();
        pedido.cabecalhos = {"Content-Type: text/xml; charset=utf-8", "SOAPAction: \"obterLogradouroAuth\""};
        pedido.corpo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<soap:Body><obterLogradouroAuth xmlns=\"urn:CEPService\">"
                       "<cep>" + cep.toLatin1() + "</cep>"
                       "<usuario>" + EscapaXml(usuario) + "</usuario>"
                       "<senha>" + EscapaXml(senha) + "</senha>"
                       "</obterLogradouroAuth></soap:Body></soap:Envelope>";
        pedido.tempoLimiteMs = TempoLimiteMs();
        r = Http::RequisitaSemTravar(pedido);
        falhou = !r.ok;
    }
    QString resposta;
    if (!falhou)
        falhou = !RetornoSoap(r.corpo, resposta);
    if (falhou) {
        m_bCEPSemServico = true;
        avisos << [this] { m_msg.Aviso(kFalhaServico, QStringLiteral("Aviso")); };
        fechaEspera();
        return std::nullopt;
    }
    fechaEspera();

    if (resposta.contains(QStringLiteral("CEP não está no formato"), Qt::CaseInsensitive)
        || resposta.contains(QStringLiteral("não encontrado"), Qt::CaseInsensitive))
        return std::nullopt;
    // "STREET, DISTRICT, CITY, UF, ...": an answer with fewer parts is no address (an error text
    // of the service, a login refused) and must not fill the fields.
    const QStringList partes = resposta.toUpper().split(QStringLiteral(", "));
    if (partes.size() < 5)
        return std::nullopt;

    if (cep == QLatin1String("75904300"))
        m_msg.Aviso(kMunicipioComErro, QStringLiteral("Aviso"));
    TNaoMostrar(*this).MsgGeralNaoMostrar(kMsgCEP, QStringLiteral("FrmPrincipal"), false, QString(),
                                          kVerifiqueEndereco, QStringLiteral("Aviso"));
    return TEnderecoCEP{partes[0], partes[1], partes[2], partes[3]};
}

std::function<QWidget*(TDMPrincipal&)>& TDMPrincipal::EsperaCEP()
{
    static std::function<QWidget*(TDMPrincipal&)> espera;
    return espera;
}

void TDMPrincipal::AvisaCEPNaoLocalizado()
{
    if (!std::exchange(m_bCEPSemServico, false))
        m_msg.Aviso(QStringLiteral("O CEP informado está incorreto ou não foi localizado."), QStringLiteral("Aviso"));
}

std::optional<TMunicipio> TDMPrincipal::DevolveCodMunIBGE(const QString& sCid, const QString& sUFCid)
{
    if (sCid.trimmed().isEmpty())
        return std::nullopt;
    // The services answer the city in either form ("São Paulo", "SAO PAULO"): the name is
    // matched as given and, without accents in capitals, against the cleaned name.
    QSqlQuery q(DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_MUN_CIP, CM_COD_IBGE FROM TAB_MUN_CIP WHERE CM_UF = :UF "
                             "AND (CM_MUN_CIP LIKE :CIDADE1 OR CM_MUN_LMP LIKE :CIDADE2 OR CM_MUN_LMP LIKE :LIMPO) "
                             "ORDER BY CM_COD_MUN ROWS 1"));
    q.bindValue(QStringLiteral(":UF"), sUFCid.trimmed().toUpper());
    q.bindValue(QStringLiteral(":CIDADE1"), QLatin1Char('%') + sCid + QLatin1Char('%'));
    q.bindValue(QStringLiteral(":CIDADE2"), QLatin1Char('%') + sCid + QLatin1Char('%'));
    q.bindValue(QStringLiteral(":LIMPO"), QLatin1Char('%') + Texto::RemoveAcentos(sCid).toUpper() + QLatin1Char('%'));
    if (!q.exec() || !q.next())
        return std::nullopt;
    return TMunicipio{sUFCid.trimmed().toUpper(), q.value(1).toString(), q.value(0).toString()};
}
