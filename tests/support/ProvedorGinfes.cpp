/*
 * Plays the invoice services of several municipal provider families on a local SOAP server,
 * remembering between requests what was sent. The constructor ties the paths of one family to its
 * reply method, which reads the request, takes m_trava and works on the shared records: accepted
 * and refused batches, cancelled notes, and maps from RPS to note and from protocol to batch. A
 * send numbers its notes and stores them, and later queries and cancellations look them up there.
 * Helpers such as perde, rpsDe and recebeLote expect the lock to be held already, while the public
 * accessors take it themselves.
 */
#include "support/ProvedorGinfes.h"

#include "support/RespostasBetha.h"
#include "support/RespostasGinfes.h"
#include "support/RespostasIpmFgMaiss.h"
#include "support/RespostasSalvador.h"
#include "support/SchemasPublicados.h"

#include "dfe/ssl/DFeSSL.h"
#include "fiscal/nfse/BethaNFSe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>

using namespace RespostasGinfes;

namespace {

// The batch of a send as the provider reads it: its number, the issuer and each RPS's
// identification and taker, by local names (Ginfes prefixes them as the sender likes).
TProvedorGinfes::Lote leLoteProvedorGinfes(const QByteArray& dados, const QString& elementoRps)
{
    // Malformed XML ends the loop at the error and whatever was read before it is still returned.
    // A caller that must refuse such input has to check it first, as respondeEL does.
    TProvedorGinfes::Lote lote;
    QXmlStreamReader x(dados);
    // Names of the elements open at this point, outermost first. Testing an ancestor as well as
    // the name tells the Numero of IdentificacaoRps from any other Numero.
    QList<QString> caminho;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            caminho << x.name().toString();
            const QString& nome = caminho.last();
            // Opens a new entry, and the branches below fill the last one. A document without this
            // element therefore gives an empty rps list, which recebeLote reports as "vazio".
            if (nome == elementoRps)
                lote.rps.append(TProvedorGinfes::Rps{});
            const auto dentro = [&](const char* e) { return caminho.contains(QLatin1String(e)); };
            // The isEmpty tests keep the first non-empty lot number and the first non-empty Cnpj
            // outside an RPS, which is taken as the issuer's. The RPS fields have no such test, so
            // a repeated element overwrites the earlier value.
            if (nome == QLatin1String("NumeroLote") && lote.numero.isEmpty())
                lote.numero = x.readElementText().trimmed().toUtf8();
            else if (nome == QLatin1String("Cnpj") && !caminho.contains(elementoRps) && lote.cnpj.isEmpty())
                lote.cnpj = x.readElementText().trimmed().toUtf8();
            else if (!lote.rps.isEmpty() && dentro("IdentificacaoRps") && nome == QLatin1String("Numero"))
                lote.rps.last().numero = x.readElementText().trimmed().toUtf8();
            else if (!lote.rps.isEmpty() && dentro("IdentificacaoRps") && nome == QLatin1String("Serie"))
                lote.rps.last().serie = x.readElementText().trimmed().toUtf8();
            else if (!lote.rps.isEmpty() && dentro("Valores") && nome == QLatin1String("ValorServicos"))
                lote.rps.last().valor = x.readElementText().trimmed().toUtf8();
            else if (!lote.rps.isEmpty() && dentro("Tomador") && (nome == QLatin1String("Cnpj") || nome == QLatin1String("Cpf")))
                lote.rps.last().tomador = x.readElementText().trimmed().toUtf8();
            else
                continue;
            caminho.removeLast(); // readElementText ended the element
        } else if (x.isEndElement() && !caminho.isEmpty()) {
            // Elements whose text was not read above stay on the path until their own end tag
            // arrives here, so their children still see them as ancestors.
            caminho.removeLast();
        }
    }
    return lote;
}

// The note carries the value the RPS was sent with.
const char* valorProvedorGinfes(const TProvedorGinfes::Rps& r) { return r.valor.isEmpty() ? "0.00" : r.valor.constData(); }

// Key of m_notaDoRps. Series "A" and number "12" give "A/12"; families that send no series pass an
// empty one and get "/12". Inserts and lookups must both build it here or a known RPS would not be
// found.
QByteArray chaveProvedorGinfes(const QByteArray& serie, const QByteArray& numero)
{
    return serie + '/' + numero;
}

// Builds a refusal in the Ginfes reply format, with one message under the given root. The root
// comes without prefix, since ns3: is added here, and has to be the one that answers the
// operation.
TServidorSoap::Resposta erroProvedorGinfes(const QByteArray& operacao, const QByteArray& raiz, const char* codigo,
                                           const char* texto)
{
    return Ginfes(operacao, "<ns3:" + raiz + " xmlns:ns3=\"http://www.ginfes.com.br/servico_" + raiz.toLower() + "_v03.xsd\" "
                                + kTipos + "><ns3:ListaMensagemRetorno>"
                                + Mensagem(codigo, texto, "Confira o pedido.") + "</ns3:ListaMensagemRetorno></ns3:"
                                + raiz + ">");
}

// EL's service: its path, its operations (the element the SOAP body opens with) and its replies,
// the document escaped inside <return> (the session's hash bare).
const QByteArray kCaminhoEL = "/el-nfse/services/RpsServiceService";

QByteArray operacaoEL(const QByteArray& corpo)
{
    // The "<" before the name and the space or ">" after it make the match exact, so
    // ConsultarLoteRpsEnvio is not found inside ConsultarSituacaoLoteRpsEnvio. An element written
    // with a namespace prefix does not match.
    for (const char* op : {"autenticarContribuinte", "finalizarSessao", "EnviarLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio",
                           "ConsultarLoteRpsEnvio", "ConsultarNfseRpsEnvio", "ConsultarNfseEnvio", "CancelarNfseEnvio"})
        if (corpo.contains(QByteArray("<") + op + " ") || corpo.contains(QByteArray("<") + op + ">"))
            return op;
    // Matches no branch of respondeEL, so the request ends in its E999 refusal.
    return "?";
}

QByteArray escapaEL(QByteArray d)
{
    // The ampersand goes first. Done last, it would escape the entities just written, turning "<"
    // into "&amp;lt;".
    return d.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// The retorno goes in as it comes, so a caller passing a document must run it through escapaEL
// first; a session hash or "true" needs no escaping.
TServidorSoap::Resposta respostaEL(const QByteArray& operacao, const QByteArray& retorno)
{
    return {200,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<S:Body><ns2:" + operacao + "Response xmlns:ns2=\"http://des.el.com.br\"><return>" + retorno + "</return></ns2:"
                + operacao + "Response></S:Body></S:Envelope>",
            "text/xml; charset=utf-8"};
}

// A refusal: EL's messages, the code, " - " and the text.
TServidorSoap::Resposta recusaEL(const QByteArray& operacao, const QByteArray& raiz, const char* codigo, const char* texto)
{
    // Goes out with HTTP status 200 like an accepted request, so the client has to find the
    // refusal in the mensagens text, for example "E101 - Sessão inválida.".
    return respostaEL(operacao, escapaEL("<" + raiz + "><mensagens>" + QByteArray(codigo) + " - " + texto + "</mensagens></"
                                         + raiz + ">"));
}

// The paths of every address the shipped provider files name in their URL sections (both
// environments, the cities' own keys too): a city of any of them pointed at the loopback by its
// host setting reaches the provider there.
QList<QByteArray> caminhosProvedorGinfes(std::initializer_list<const char*> arquivos)
{
    // Keeps the order of first appearance and holds each path once, because both environments and
    // many cities can name the same one. A resource that does not open is skipped and adds
    // nothing.
    QList<QByteArray> caminhos;
    for (const char* nome : arquivos) {
        QFile f(QStringLiteral(":/nfse/") + QLatin1String(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        bool enderecos = false;
        // Trimming also takes off the carriage return of files with Windows line ends, which would
        // otherwise stay at the end of the path.
        for (QByteArray linha : f.readAll().split('\n')) {
            linha = linha.trimmed();
            if (linha.startsWith('[')) {
                // Any other section header switches collecting off again, so addresses kept under
                // other sections are not registered.
                enderecos = linha.startsWith("[URL_H]") || linha.startsWith("[URL_P]");
                continue;
            }
            const qsizetype igual = linha.indexOf('=');
            const qsizetype esquema = linha.indexOf("://");
            // The test on igual comes before the comparison, which then also drops lines without
            // "://": the index is -1 there and below any valid position of "=".
            if (!enderecos || igual < 0 || esquema < igual)
                continue;
            // The host may be a city's marker (%NomeURL_H%): the path is what follows it.
            const qsizetype barra = linha.indexOf('/', esquema + 3);
            QByteArray caminho = barra < 0 ? QByteArray("/") : linha.mid(barra);
            caminho = caminho.left(caminho.indexOf('?') < 0 ? caminho.size() : caminho.indexOf('?'));
            if (!caminhos.contains(caminho))
                caminhos << caminho;
        }
    }
    return caminhos;
}

// Ginfes's schema of each request, by its operation, and the root of its reply.
struct TSchemaOperacaoGinfes {
    const char* operacao;
    // Path relative to the folder that SchemasNFSePublicados returns.
    const char* schema;
    // Written without prefix, because erroProvedorGinfes adds it.
    const char* raizResposta;
};
// An operation has to be listed here for its data to be checked; one that is missing goes to
// responde unchecked.
const TSchemaOperacaoGinfes kSchemasGinfes[] = {
    {"RecepcionarLoteRpsV3", "GINFES_V03/servico_enviar_lote_rps_envio_v03.xsd", "EnviarLoteRpsResposta"},
    {"ConsultarSituacaoLoteRpsV3", "GINFES_V03/servico_consultar_situacao_lote_rps_envio_v03.xsd",
     "ConsultarSituacaoLoteRpsResposta"},
    {"ConsultarLoteRpsV3", "GINFES_V03/servico_consultar_lote_rps_envio_v03.xsd", "ConsultarLoteRpsResposta"},
    {"ConsultarNfsePorRpsV3", "GINFES_V03/servico_consultar_nfse_rps_envio_v03.xsd", "ConsultarNfseRpsResposta"},
    {"ConsultarNfseV3", "GINFES_V03/servico_consultar_nfse_envio_v03.xsd", "ConsultarNfseResposta"},
    // The cancellation still goes by the version 2 message.
    {"CancelarNfse", "GINFES/servico_cancelar_nfse_envio_v02.xsd", "CancelarNfseResposta"},
};

// Empty when the request's data passes its operation's schema (or there is none to check it by);
// else what the schema refuses.
QString recusaSchemaGinfes(const QByteArray& operacao, const QByteArray& dados, const char*& raiz)
{
    const QString pasta = SchemasNFSePublicados();
    for (const TSchemaOperacaoGinfes& o : kSchemasGinfes) {
        if (operacao != o.operacao)
            continue;
        // Set before the schema is tried, so a caller that gets a refusal has the root to answer
        // with. For an operation outside the table raiz keeps the caller's value, and the result
        // is empty.
        raiz = o.raizResposta;
        if (pasta.isEmpty())
            return {};
        TDFeSSL ssl;
        ssl.SetSSLXmlSignLib(xsXmlSec);
        QString erro;
        if (ssl.Validar(dados, QDir(pasta).filePath(QLatin1String(o.schema)), erro))
            return {};
        // An empty result means "accepted" to the caller, so a failure that brings no text still
        // needs a word of its own.
        return erro.isEmpty() ? QStringLiteral("inválido") : erro;
    }
    return {};
}

// EL logs the issuer in by its password: no client certificate is asked.
TServidorSoap::Opcoes opcoesProvedorGinfes(TServidorSoap::Opcoes opcoes, TProvedorGinfes::TFamilia familia)
{
    // Changes the by-value copy, and does so in the constructor's initializer list, because the
    // server takes its options when it is built.
    if (familia == TProvedorGinfes::TFamilia::EL)
        opcoes.exigeCertificadoCliente = false;
    return opcoes;
}

} // namespace

// The handlers registered here capture this, so the object must stay at the same address for as
// long as the server can call them. Where a handler serves several paths and must know which, the
// path is captured by value, since the loop variable is gone when a request arrives.
TProvedorGinfes::TProvedorGinfes(const TServidorSoap::Opcoes& opcoes, TFamilia familia)
    : m_servidor(opcoesProvedorGinfes(opcoes, familia))
{
    if (familia == TFamilia::Ipm)
        m_servidor.Responde(RespostasIpm::kUpload, [this](const TServidorSoap::Pedido& p) { return respondeIpm(p); });
    else if (familia == TFamilia::FgMaiss)
        for (const QByteArray& c : {RespostasFgMaiss::kEnvia, RespostasFgMaiss::kConsulta, RespostasFgMaiss::kCancela})
            m_servidor.Responde(c, [this, c](const TServidorSoap::Pedido& p) { return respondeFgMaiss(c, p); });
    else if (familia == TFamilia::SaoPaulo)
        m_servidor.Responde("/ws/lotenfe.asmx", [this](const TServidorSoap::Pedido& p) { return respondeSaoPaulo(p); });
    else if (familia == TFamilia::Acessor)
        m_servidor.Responde("/issonline/servlet/anfse", [this](const TServidorSoap::Pedido& p) { return respondeAcessor(p); });
    else if (familia == TFamilia::Salvador)
        for (const QByteArray& c : {RespostasSalvador::kEnvio, RespostasSalvador::kSituacao, RespostasSalvador::kLote, RespostasSalvador::kNfseRps})
            m_servidor.Responde(c, [this, c](const TServidorSoap::Pedido& p) { return respondeSalvador(c, p); });
    else if (familia == TFamilia::EL) {
        // Read by Endereco, which has no other record of the family.
        m_el = true;
        m_servidor.Responde(kCaminhoEL, [this](const TServidorSoap::Pedido& p) { return respondeEL(p); });
    } else if (familia == TFamilia::Betha)
        // The family's client uses four operations; the engine's Betha cities consult the batch too.
        for (const char* op : {"recepcionarLoteRps", "consultarSituacaoLoteRps", "consultarNfsePorRps", "cancelarNfse", "consultarLoteRps"})
            m_servidor.Responde(QByteArray(RespostasBetha::kCaminhoTeste) + op,
                                [this](const TServidorSoap::Pedido& p) { return respondeBetha(p); });
    else
        m_servidor.Responde(kCaminho, [this](const TServidorSoap::Pedido& p) { return responde(p); });
    // Every path the family's provider files name, whichever of its cities is pointed here.
    QList<QByteArray> caminhos;
    // Stays empty for the families without a branch below. That does no harm because caminhos is
    // then empty too, so whoever adds a family must set both.
    std::function<TServidorSoap::Resposta(const TServidorSoap::Pedido&)> atende;
    if (familia == TFamilia::Ginfes) {
        caminhos = caminhosProvedorGinfes({"GINFES.ini", "ISSFortaleza.ini"});
        atende = [this](const TServidorSoap::Pedido& p) { return responde(p); };
    } else if (familia == TFamilia::EL) {
        caminhos = caminhosProvedorGinfes({"EL.ini"});
        atende = [this](const TServidorSoap::Pedido& p) { return respondeEL(p); };
    } else if (familia == TFamilia::Betha) {
        caminhos = caminhosProvedorGinfes({"Betha.ini"});
        atende = [this](const TServidorSoap::Pedido& p) { return respondeBetha(p); };
    }
    // Skips the paths bound above, which the provider files may name as well, and registers just
    // the additional ones.
    for (const QByteArray& c : caminhos)
        if (c != kCaminho && c != kCaminhoEL && !c.startsWith(RespostasBetha::kCaminhoTeste))
            m_servidor.Responde(c, atende);
}

QString TProvedorGinfes::Endereco() const { return m_servidor.Endereco(m_el ? kCaminhoEL : kCaminho); }

// Counts the logins accepted since the start and does not go down when a session ends; respondeEL
// also draws the session hash from it. SessoesEmCurso gives the sessions still open.
int TProvedorGinfes::SessoesAbertas() const
{
    std::lock_guard<std::mutex> t(m_trava);
    return m_sessoesAbertas;
}

int TProvedorGinfes::SessoesEmCurso() const
{
    std::lock_guard<std::mutex> t(m_trava);
    return int(m_sessoes.size());
}

QString TProvedorGinfes::Host() const { return QStringLiteral("127.0.0.1:%1").arg(m_servidor.Porta()); }

// Returns a copy made under the lock, so the caller can walk through it while the server goes on
// accepting batches.
QList<TProvedorGinfes::Lote> TProvedorGinfes::Aceitos() const
{
    std::lock_guard<std::mutex> t(m_trava);
    return m_aceitos;
}

QList<TProvedorGinfes::Lote> TProvedorGinfes::Recusados() const
{
    std::lock_guard<std::mutex> t(m_trava);
    return m_recusados;
}

QList<QByteArray> TProvedorGinfes::Cancelados() const
{
    std::lock_guard<std::mutex> t(m_trava);
    return m_cancelados;
}

// Applies to the next note issued. The number should lie above those already given out, because
// rpsDe and the other searches by note number stop at the first match.
void TProvedorGinfes::PrimeiraNota(qint64 numero)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_proximaNota = numero;
}

// The next n accepted sends are stored but their normal reply is withheld. With n = 2 the third
// one is answered again. A status of 0 selects the reply marked segura, any other value an HTML
// page with that HTTP status.
void TProvedorGinfes::PerdeRespostas(int n, int iStatusGateway)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_perdeRespostas = n;
    m_statusGateway = iStatusGateway;
}

// recebeLote and recebeRps call f while m_trava is held. The mutex is not recursive, so f must not
// call the methods of this class that lock it, such as Aceitos; it should use the batch it is
// given.
void TProvedorGinfes::AoAceitar(std::function<void(const Lote&)> f)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_aoAceitar = std::move(f);
}

// Call it under the lock and only after the batch is stored. That order is what lets a test lose
// the reply and still find the RPS by a query or have its repetition refused. Refused sends return
// before reaching it and do not use up the count.
bool TProvedorGinfes::perde()
{
    if (m_perdeRespostas <= 0)
        return false;
    --m_perdeRespostas;
    return true;
}

TServidorSoap::Resposta TProvedorGinfes::perdida() const
{
    TServidorSoap::Resposta r;
    // An HTML body instead of SOAP, as a gateway in front of the service would send, so the client
    // gets a reply it cannot read as a result.
    if (m_statusGateway != 0) {
        r.status = m_statusGateway;
        r.tipo = "text/html";
        r.corpo = "<html><body><h1>" + QByteArray::number(m_statusGateway) + " Gateway Time-out</h1></body></html>";
        return r;
    }
    r.segura = true;
    return r;
}

// Finds the note number by the key and then searches the accepted batches for it; null means that
// the RPS is unknown. The pointer leads into m_aceitos, so use it under the same lock and before
// another batch is appended.
const TProvedorGinfes::Rps* TProvedorGinfes::rpsDe(const QByteArray& serie, const QByteArray& numero) const
{
    const auto i = m_notaDoRps.constFind(chaveProvedorGinfes(serie, numero));
    if (i == m_notaDoRps.constEnd())
        return nullptr;
    for (const Lote& l : m_aceitos)
        for (const Rps& r : l.rps)
            if (r.nfse == i.value())
                return &r;
    return nullptr;
}

// Takes in a whole batch or none of it. Returns "vazio" for no RPS, "repetido" when one is already
// known, and an empty array on success, with lote then carrying the protocol and the note numbers.
// The caller must hold m_trava and compare against exactly these words.
QByteArray TProvedorGinfes::recebeLote(const QByteArray& dados, Lote& lote, const char* elementoRps)
{
    lote = leLoteProvedorGinfes(dados, QString::fromLatin1(elementoRps));
    // Leaves before anything is recorded, so an empty batch does not show up in Recusados.
    if (lote.rps.isEmpty())
        return "vazio";
    // All RPSs are checked before any gets a number. Assigning in the same loop would leave notes
    // behind for the first RPSs of a batch refused at a later one.
    for (const Rps& r : lote.rps) {
        if (m_notaDoRps.contains(chaveProvedorGinfes(r.serie, r.numero))) {
            m_recusados << lote;
            return "repetido";
        }
    }
    // Padded to ten digits, so counter value 7 becomes "0000000007". The queries look the protocol
    // up as text, which means the client has to send the zeros back.
    lote.protocolo = QByteArray::number(m_proximoProtocolo++).rightJustified(10, '0');
    for (Rps& r : lote.rps) {
        r.nfse = QByteArray::number(m_proximaNota++);
        m_notaDoRps.insert(chaveProvedorGinfes(r.serie, r.numero), r.nfse);
    }
    // The size before the append is the index the batch is about to get. Batches are only ever
    // appended to m_aceitos, so the stored index stays valid.
    m_loteDoProtocolo.insert(lote.protocolo, int(m_aceitos.size()));
    m_aceitos << lote;
    if (m_aoAceitar)
        m_aoAceitar(lote);
    return {};
}

TServidorSoap::Resposta TProvedorGinfes::responde(const TServidorSoap::Pedido& p)
{
    const QByteArray op = OperacaoDe(p.corpo);
    // The schema check that follows reads no member, so it runs before the lock is taken and a
    // slow validation does not hold up other requests.
    const QByteArray dados = DadosDe(p.corpo);
    // A request its schema refuses is refused whole, as the city does.
    const char* raiz = nullptr;
    // raiz is set whenever the refusal is not empty, so the null it starts with does not reach
    // erroProvedorGinfes. The schema text is cut to 300 characters.
    if (const QString recusa = recusaSchemaGinfes(op, dados, raiz); !recusa.isEmpty())
        return erroProvedorGinfes(op, raiz, "E160", ("Arquivo em desacordo com o XML Schema: " + recusa.left(300)).toUtf8().constData());
    std::lock_guard<std::mutex> t(m_trava);
    if (op == "RecepcionarLoteRpsV3") {
        Lote lote;
        const QByteArray recusa = recebeLote(dados, lote);
        // The two refusals need different replies: an empty batch gets the fixed rejection
        // document, a repeated RPS gets a message with a code.
        if (recusa == "vazio")
            return Ginfes(op, EnvioRejeitado());
        if (recusa == "repetido")
            return erroProvedorGinfes(op, "EnviarLoteRpsResposta", "E10", "RPS já informado.");
        if (perde())
            return perdida();
        return Ginfes(op, EnvioAceito(lote.protocolo.constData()));
    }
    if (op == "ConsultarSituacaoLoteRpsV3") {
        const QByteArray protocolo = TServidorSoap::Elemento(dados, "Protocolo").trimmed();
        // An unknown protocol is not refused here but answered with situation 1, while a known one
        // gets 4 at once, since batches are processed as they arrive. ConsultarLoteRpsV3 does
        // refuse an unknown protocol.
        return Ginfes(op, Situacao(m_loteDoProtocolo.contains(protocolo) ? "4" : "1"));
    }
    if (op == "ConsultarLoteRpsV3") {
        const QByteArray protocolo = TServidorSoap::Elemento(dados, "Protocolo").trimmed();
        const auto i = m_loteDoProtocolo.constFind(protocolo);
        if (i == m_loteDoProtocolo.constEnd())
            return erroProvedorGinfes(op, "ConsultarLoteRpsResposta", "E86", "Número do protocolo não encontrado.");
        // Joins the notes of all the batch's RPSs in the order they were sent.
        QByteArray notas;
        for (const Rps& r : m_aceitos[i.value()].rps)
            notas += NotaEmitida(r.nfse.constData(), r.serie.constData(), r.numero.constData(), valorProvedorGinfes(r), r.tomador);
        return Ginfes(op, LoteConsultado(notas));
    }
    if (op == "ConsultarNfsePorRpsV3") {
        // The element is cut out first so that Serie and Numero are looked for inside it and not
        // in the rest of the request.
        const QByteArray ident = TServidorSoap::Elemento(dados, "IdentificacaoRps");
        const Rps* r = rpsDe(TServidorSoap::Elemento(ident, "Serie").trimmed(), TServidorSoap::Elemento(ident, "Numero").trimmed());
        if (!r)
            return erroProvedorGinfes(op, "ConsultarNfseRpsResposta", "E92", "RPS não encontrado.");
        return Ginfes(op, RpsConsultada(NotaEmitida(r->nfse.constData(), r->serie.constData(), r->numero.constData(), valorProvedorGinfes(*r), r->tomador)));
    }
    if (op == "CancelarNfse") {
        const QByteArray numero = TServidorSoap::Elemento(dados, "NumeroNfse").trimmed();
        // Both conditions are needed: the number must belong to a note issued here and must not
        // have been cancelled before, so a second cancellation of the same note gets E79.
        bool emitida = false;
        for (const Lote& l : m_aceitos)
            for (const Rps& r : l.rps)
                emitida = emitida || r.nfse == numero;
        if (!emitida || m_cancelados.contains(numero))
            return erroProvedorGinfes(op, "CancelarNfseResposta", "E79", "Nota fiscal já cancelada ou inexistente.");
        m_cancelados << numero;
        return Ginfes(op, CancelamentoAceito());
    }
    // Also reached by an operation that is not in the schema table, which passes the check above
    // unexamined.
    return {500, "<html><body>Operação desconhecida: " + op + "</body></html>", "text/html"};
}

// The Betha city's service: the raw request in the SOAP body, its operation by the path.
TServidorSoap::Resposta TProvedorGinfes::respondeBetha(const TServidorSoap::Pedido& p)
{
    using namespace RespostasBetha;
    const QByteArray op = OperacaoBetha(p.caminho);
    // Wraps a message in the reply root of the operation. Refusals go out with status 200, so the
    // client has to read the body to notice them.
    const auto mensagem = [](const char* raiz, const char* codigo, const char* texto) {
        return TServidorSoap::Resposta{200, Envelope(QByteArray("<") + raiz + ">" + SoMensagens(codigo, texto) + "</" + raiz + ">")};
    };
    std::lock_guard<std::mutex> t(m_trava);
    if (op == "recepcionarLoteRps") {
        Lote lote;
        const QByteArray recusa = recebeLote(p.corpo, lote);
        if (recusa == "vazio")
            return {200, Envelope(LoteRecusado("E1", "Lote sem RPS."))};
        if (recusa == "repetido")
            return {200, Envelope(LoteRecusado("E10", "RPS já informado."))};
        // The batch is already in m_aceitos here, so a client that gets no reply can still ask for
        // the note by its RPS.
        if (perde())
            return perdida();
        return {200, Envelope(LoteAceito(lote.protocolo.constData()))};
    }
    if (op == "consultarSituacaoLoteRps") {
        // Unlike the Ginfes reply, an unknown protocol is refused with E86 and not given a
        // situation of its own.
        if (!m_loteDoProtocolo.contains(TServidorSoap::Elemento(p.corpo, "Protocolo").trimmed()))
            return mensagem("ConsultarSituacaoLoteRpsResposta", "E86", "Número do protocolo não encontrado.");
        return {200, Envelope(RespostasBetha::Situacao("4"))};
    }
    if (op == "consultarLoteRps") {
        const auto i = m_loteDoProtocolo.constFind(TServidorSoap::Elemento(p.corpo, "Protocolo").trimmed());
        // The test for an empty list protects the call to first() below.
        if (i == m_loteDoProtocolo.constEnd() || m_aceitos[i.value()].rps.isEmpty())
            return mensagem("ConsultarLoteRpsResposta", "E86", "Número do protocolo não encontrado.");
        // The reply describes one note, the first of the batch, so further RPSs have to be asked
        // for one at a time with consultarNfsePorRps.
        const Rps& r = m_aceitos[i.value()].rps.first();
        const QByteArray url = "https://e-gov.betha.com.br/nota?id=" + r.nfse;
        return {200, Envelope(RespostasBetha::LoteConsultado(r.nfse.constData(), url.constData(), m_cancelados.contains(r.nfse),
                                                             {r.numero, r.serie, r.valor, r.tomador}))};
    }
    if (op == "consultarNfsePorRps") {
        const QByteArray ident = TServidorSoap::Elemento(p.corpo, "IdentificacaoRps");
        const Rps* r = rpsDe(TServidorSoap::Elemento(ident, "Serie").trimmed(), TServidorSoap::Elemento(ident, "Numero").trimmed());
        if (!r)
            return mensagem("ConsultarNfseRpsResposta", "E92", "RPS não encontrado.");
        const QByteArray url = "https://e-gov.betha.com.br/nota?id=" + r->nfse;
        // The cancelled flag is worked out when the query arrives, so the same RPS gives a
        // different reply after cancelarNfse.
        return {200, Envelope(RespostasBetha::NotaEmitida(r->nfse.constData(), url.constData(), m_cancelados.contains(r->nfse),
                                                          {r->numero, r->serie, r->valor, r->tomador}))};
    }
    if (op == "cancelarNfse") {
        // Two steps, because Numero alone could match another element of the request; only the one
        // inside IdentificacaoNfse names the note to cancel.
        const QByteArray numero = TServidorSoap::Elemento(TServidorSoap::Elemento(p.corpo, "IdentificacaoNfse"), "Numero").trimmed();
        bool emitida = false;
        for (const Lote& l : m_aceitos)
            for (const Rps& r : l.rps)
                emitida = emitida || r.nfse == numero;
        if (!emitida || m_cancelados.contains(numero))
            return mensagem("CancelarNfseResposta", "E79", "Nota fiscal já cancelada ou inexistente.");
        m_cancelados << numero;
        return {200, Envelope(RespostasBetha::CancelamentoAceito())};
    }
    return {500, "<html><body>Operação desconhecida: " + op + "</body></html>", "text/html"};
}

// Salvador's services: the provider's document escaped in the operation's parameter, the service
// by its path.
TServidorSoap::Resposta TProvedorGinfes::respondeSalvador(const QByteArray& caminho, const TServidorSoap::Pedido& p)
{
    using namespace RespostasSalvador;
    // Unpacks the escaped document once, before the lock, and every branch below reads from the
    // result.
    const QByteArray dados = Mensagem(p.corpo);
    std::lock_guard<std::mutex> t(m_trava);
    if (caminho == kEnvio) {
        Lote lote;
        const QByteArray recusa = recebeLote(dados, lote);
        if (recusa == "vazio")
            return {200, Envelope("EnviarLoteRPS", Mensagens("EnviarLoteRpsResposta", "E1", "Lote sem RPS."))};
        if (recusa == "repetido")
            return {200, Envelope("EnviarLoteRPS", Mensagens("EnviarLoteRpsResposta", "E10", "RPS já informado."))};
        if (perde())
            return perdida();
        return {200, Envelope("EnviarLoteRPS", LoteAceito(lote.protocolo.constData(), lote.numero.constData()))};
    }
    const QByteArray protocolo = TServidorSoap::Elemento(dados, "Protocolo").trimmed();
    // Looked up before the service is known because the situation and batch queries both need it.
    // The query by RPS ignores it, and each branch that uses it tests for the end first.
    const auto i = m_loteDoProtocolo.constFind(protocolo);
    if (caminho == kSituacao) {
        if (i == m_loteDoProtocolo.constEnd())
            return {200, Envelope("ConsultarSituacaoLoteRPS", Mensagens("ConsultarSituacaoLoteRpsResposta", "E86", "Protocolo não encontrado."))};
        return {200, Envelope("ConsultarSituacaoLoteRPS", RespostasSalvador::Situacao("4"))};
    }
    // Returns a temporary. The constData taken from it in the replies below holds only until the
    // end of that statement, so it must not be kept in a variable.
    const auto url = [](const QByteArray& nfse) { return "https://nfse.salvador.ba.gov.br/nota?id=" + nfse; };
    if (caminho == kLote) {
        if (i == m_loteDoProtocolo.constEnd() || m_aceitos[i.value()].rps.isEmpty())
            return {200, Envelope("ConsultarLoteRPS", Mensagens("ConsultarLoteRpsResposta", "E86", "Protocolo não encontrado."))};
        // As for Betha, the reply carries the first note of the batch alone.
        const Rps& r = m_aceitos[i.value()].rps.first();
        return {200, Envelope("ConsultarLoteRPS", LoteComNota(r.nfse.constData(), url(r.nfse).constData(), m_cancelados.contains(r.nfse),
                                                              {r.numero, r.serie, r.valor, r.tomador}))};
    }
    if (caminho == kNfseRps) {
        const QByteArray ident = TServidorSoap::Elemento(dados, "IdentificacaoRps");
        const Rps* r = rpsDe(TServidorSoap::Elemento(ident, "Serie").trimmed(), TServidorSoap::Elemento(ident, "Numero").trimmed());
        if (!r)
            return {200, Envelope("ConsultarNfsePorRPS", Mensagens("ConsultarNfseRpsResposta", "E92", "RPS não encontrado."))};
        return {200, Envelope("ConsultarNfsePorRPS", NotaPorRps(r->nfse.constData(), url(r->nfse).constData(), m_cancelados.contains(r->nfse),
                                                                {r->numero, r->serie, r->valor, r->tomador}))};
    }
    return {500, "<html><body>Serviço desconhecido</body></html>", "text/html"};
}

// Acessor Público's service: the operation and the payload (escaped in Webxml) in the body, the
// reply's document escaped in Xmlretorno. The payload names no series.
TServidorSoap::Resposta TProvedorGinfes::respondeAcessor(const TServidorSoap::Pedido& p)
{
    const auto resposta = [](const QByteArray& conteudo) {
        // Works on a copy because the conteudo is const, and replaces the ampersand first so that
        // the entities added afterwards are not escaped again.
        QByteArray e = conteudo;
        e.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
        return TServidorSoap::Resposta{200, "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
                                            "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                                            "<Nfse.ExecuteResponse xmlns=\"nfse\"><Xmlretorno>"
                                                + e + "</Xmlretorno></Nfse.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>"};
    };
    const auto nota = [](const Lote& l, const Rps& r) {
        return "<RETORNO><PROTOCOLO>" + l.protocolo + "</PROTOCOLO><NUMERONOTA>" + r.nfse + "</NUMERONOTA><CODIGOVERIFICACAO>AC" + r.nfse
               + "</CODIGOVERIFICACAO><LINK>https://nfse.acessor.gov.br/nota?id=" + r.nfse + "</LINK></RETORNO>";
    };
    const QByteArray op = TServidorSoap::Elemento(p.corpo, "nfse:Operacao").trimmed();
    const QByteArray dados = FamiliaBetha::Desescapa(QString::fromUtf8(TServidorSoap::Elemento(p.corpo, "nfse:Webxml"))).toUtf8();
    // Together they identify a send in this family: LOTE 5 and SEQUENCIA 2 are stored under "5/2",
    // and the query must bring the same pair.
    const QByteArray lote = TServidorSoap::Elemento(dados, "LOTE").trimmed(), seq = TServidorSoap::Elemento(dados, "SEQUENCIA").trimmed();
    std::lock_guard<std::mutex> t(m_trava);
    if (op == "1") {
        Lote l;
        l.numero = lote;
        l.cnpj = TServidorSoap::Elemento(p.corpo, "nfse:Usuario").trimmed();
        Rps r;
        r.numero = TServidorSoap::Elemento(dados, "RPS").trimmed();
        r.tomador = TServidorSoap::Elemento(dados, "CPFCNPJ").trimmed();
        l.rps << r;
        // Refused without an entry in m_recusados, whereas a repeated number is recorded there.
        if (r.numero.isEmpty())
            return resposta("<RETORNO><ERRO>RPS sem número.</ERRO></RETORNO>");
        if (m_notaDoRps.contains(chaveProvedorGinfes({}, r.numero))) {
            m_recusados << l;
            return resposta("<RETORNO><ERRO>RPS já informado.</ERRO></RETORNO>");
        }
        // This send fills the records itself and does not go through recebeLote, so the AoAceitar
        // callback is not called. A change to how batches are stored has to be repeated here.
        l.protocolo = QByteArray::number(m_proximoProtocolo++).rightJustified(10, '0');
        // The number goes to the entry inside the batch, because r was copied into the list and
        // its own nfse stays empty.
        l.rps.first().nfse = QByteArray::number(m_proximaNota++);
        m_notaDoRps.insert(chaveProvedorGinfes({}, r.numero), l.rps.first().nfse);
        // The query of operation 3 brings no RPS number, so this map is its way back to the note.
        // It is filled before perde so that the note can be found after a lost reply.
        m_rpsDoLote.insert(lote + '/' + seq, r.numero);
        m_loteDoProtocolo.insert(l.protocolo, int(m_aceitos.size()));
        m_aceitos << l;
        if (perde())
            return perdida();
        return resposta(nota(l, l.rps.first()));
    }
    if (op == "3") {
        const auto i = m_rpsDoLote.constFind(lote + '/' + seq);
        // The map gives the RPS number, and the batch holding it is then searched for by its first
        // RPS; here a batch has just one.
        if (i != m_rpsDoLote.constEnd())
            for (const Lote& l : m_aceitos)
                if (!l.rps.isEmpty() && l.rps.first().numero == i.value())
                    return resposta(nota(l, l.rps.first()));
        return resposta("<RETORNO><ERRO>Lote não encontrado.</ERRO></RETORNO>");
    }
    return {500, "<html><body>Operação desconhecida: " + op + "</body></html>", "text/html"};
}

// The Paulistana service: one path, the operation by the SOAP action, the message escaped in
// MensagemXML and the reply's in RetornoXML.
TServidorSoap::Resposta TProvedorGinfes::respondeSaoPaulo(const TServidorSoap::Pedido& p)
{
    // Takes the last segment of the header without its quotes, so a quoted value ending in
    // "/ws/envioLoteRPS" gives "envioLoteRPS". Without the header the result is an empty name,
    // which falls through to the status 500 at the end.
    const QByteArray op = p.cabecalhos.value("soapaction").replace('"', "").split('/').last();
    const auto resposta = [&op](const QByteArray& retorno) {
        QByteArray e = retorno;
        e.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
        return TServidorSoap::Resposta{200,
                                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><"
                                           + op + "Response xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><RetornoXML>" + e + "</RetornoXML></"
                                           + op + "Response></soap:Body></soap:Envelope>",
                                       "text/xml; charset=utf-8"};
    };
    const QByteArray dados = FamiliaBetha::Desescapa(QString::fromUtf8(TServidorSoap::Elemento(p.corpo, "MensagemXML"))).toUtf8();
    // Send and query both carry the RPS key in this element, so series and number are read once
    // for the two.
    const QByteArray chave = TServidorSoap::Elemento(dados, "ChaveRPS");
    const QByteArray serie = TServidorSoap::Elemento(chave, "SerieRPS").trimmed(), numero = TServidorSoap::Elemento(chave, "NumeroRPS").trimmed();
    const auto aceito = [](const QByteArray& lote) {
        return "<RetornoEnvioLoteRPS><Cabecalho Versao=\"1\"><Sucesso>true</Sucesso><InformacoesLote><NumeroLote>" + lote
               + "</NumeroLote><DataEnvioLote>2026-12-30T10:00:00</DataEnvioLote><QtdNotasProcessadas>1</QtdNotasProcessadas>"
                 "</InformacoesLote></Cabecalho></RetornoEnvioLoteRPS>";
    };
    std::lock_guard<std::mutex> t(m_trava);
    // Answers as accepted with lot 0 and stores nothing, so the same RPS can still be sent for
    // real afterwards.
    if (op == "testeenvio")
        return resposta(aceito("0"));
    if (op == "envioLoteRPS") {
        Lote l;
        l.cnpj = TServidorSoap::Elemento(TServidorSoap::Elemento(dados, "CPFCNPJRemetente"), "CNPJ").trimmed();
        // Filled by position: series, number, taker, with the fourth field left empty until the
        // note is issued. A field added in the middle of Rps would shift these values without an
        // error, as all of them are byte arrays.
        Rps r{serie, numero, TServidorSoap::Elemento(TServidorSoap::Elemento(dados, "CPFCNPJTomador"), "CNPJ").trimmed(), {}};
        l.rps << r;
        // A missing number is refused and recorded with the same message as a repeated RPS.
        if (numero.isEmpty() || m_notaDoRps.contains(chaveProvedorGinfes(serie, numero))) {
            m_recusados << l;
            return resposta("<RetornoEnvioLoteRPS><Cabecalho Versao=\"1\"><Sucesso>false</Sucesso></Cabecalho><Erro><Codigo>1305</Codigo>"
                            "<Descricao>RPS ja convertido em NFS-e.</Descricao></Erro></RetornoEnvioLoteRPS>");
        }
        l.protocolo = QByteArray::number(m_proximoProtocolo++);
        // The reply names the lot and not a protocol, so both get the same value: counter value 12
        // makes lot "12" and protocol "12", without padding.
        l.numero = l.protocolo;
        l.rps.first().nfse = QByteArray::number(m_proximaNota++);
        m_notaDoRps.insert(chaveProvedorGinfes(serie, numero), l.rps.first().nfse);
        m_loteDoProtocolo.insert(l.protocolo, int(m_aceitos.size()));
        m_aceitos << l;
        if (perde())
            return perdida();
        return resposta(aceito(l.numero));
    }
    if (op == "consultaNFe") {
        const Rps* r = rpsDe(serie, numero);
        // An unknown RPS is not a failure of the query: Sucesso stays true and an Alerta with code
        // 1310 says that nothing was found.
        if (!r)
            return resposta("<RetornoConsulta><Cabecalho Versao=\"1\"><Sucesso>true</Sucesso></Cabecalho><Alerta><Codigo>1310</Codigo>"
                            "<Descricao>RPS nao encontrado.</Descricao></Alerta></RetornoConsulta>");
        // The verification code comes from the note number padded to six digits, so note 42 has
        // "CV000042".
        return resposta("<RetornoConsulta><Cabecalho Versao=\"1\"><Sucesso>true</Sucesso></Cabecalho><NFe><ChaveNFe><NumeroNFe>" + r->nfse
                        + "</NumeroNFe><CodigoVerificacao>CV" + r->nfse.rightJustified(6, '0') + "</CodigoVerificacao></ChaveNFe></NFe>"
                          "</RetornoConsulta>");
    }
    return {500, "<html><body>Operação desconhecida: " + op + "</body></html>", "text/html"};
}

// Counterpart of recebeLote for families that send a single RPS per request. The result is false
// for an empty or known number. lote is filled in both cases, but has a protocol and a note number
// only on true. The caller must hold m_trava.
bool TProvedorGinfes::recebeRps(const QByteArray& cnpj, const Rps& rps, Lote& lote)
{
    lote = {};
    lote.cnpj = cnpj;
    lote.rps << rps;
    if (rps.numero.isEmpty() || m_notaDoRps.contains(chaveProvedorGinfes(rps.serie, rps.numero))) {
        m_recusados << lote;
        return false;
    }
    // Not padded here, unlike in recebeLote.
    lote.protocolo = QByteArray::number(m_proximoProtocolo++);
    lote.rps.first().nfse = QByteArray::number(m_proximaNota++);
    m_notaDoRps.insert(chaveProvedorGinfes(rps.serie, rps.numero), lote.rps.first().nfse);
    m_loteDoProtocolo.insert(lote.protocolo, int(m_aceitos.size()));
    m_aceitos << lote;
    if (m_aoAceitar)
        m_aoAceitar(lote);
    return true;
}

// Searches every accepted batch, with m_trava held by the caller. An empty number gives false,
// since each stored RPS has received a note number.
bool TProvedorGinfes::emitida(const QByteArray& nfse) const
{
    for (const Lote& l : m_aceitos)
        for (const Rps& r : l.rps)
            if (r.nfse == nfse)
                return true;
    return false;
}

// The IPM city's upload: the request is the document of the form's part f1 (the fields login and
// senha before it hold no markup), told apart by its group: "rps" an emission, "pesquisa" a
// consult, "nf" alone a cancel. The authenticity code of a note is "CV" and its number.
TServidorSoap::Resposta TProvedorGinfes::respondeIpm(const TServidorSoap::Pedido& p)
{
    using namespace RespostasIpm;
    const auto resposta = [](const QByteArray& corpo) { return TServidorSoap::Resposta{200, corpo, "text/html; charset=ISO-8859-1"}; };
    // Reads the cancellation list at the time of the call, so the same note comes back as
    // "Emitida" or "Cancelada" depending on what happened before.
    const auto nota = [&](const Rps& r) {
        const QByteArray codigo = "CV" + r.nfse.rightJustified(6, '0');
        return resposta(Sucesso(r.nfse.constData(), m_cancelados.contains(r.nfse) ? "Cancelada" : "Emitida", codigo.constData()));
    };
    const QByteArray& d = p.corpo;
    std::lock_guard<std::mutex> t(m_trava);
    // The emission is tested first and the cancellation last, because the "nf" group marks a
    // cancellation only when the other two are absent.
    const QByteArray rps = TServidorSoap::Elemento(d, "rps");
    if (!rps.isEmpty()) {
        const Rps r{TServidorSoap::Elemento(rps, "serie_recibo_provisorio").trimmed(), TServidorSoap::Elemento(rps, "nro_recibo_provisorio").trimmed(),
                    TServidorSoap::Elemento(TServidorSoap::Elemento(d, "tomador"), "cpfcnpj").trimmed(), {}};
        Lote l;
        if (!recebeRps(TServidorSoap::Elemento(TServidorSoap::Elemento(d, "prestador"), "cpfcnpj").trimmed(), r, l))
            return resposta(Falha("00010 - RPS ja informado."));
        if (perde())
            return perdida();
        return nota(l.rps.first());
    }
    const QByteArray pesquisa = TServidorSoap::Elemento(d, "pesquisa");
    if (!pesquisa.isEmpty()) {
        // The code wins over the number when both are sent. "CV000042" loses its prefix and, read
        // as a number, its zeros, giving "42" to compare with the note. A code with another prefix
        // gives an empty number, which matches nothing and leads to refusal 00090.
        const QByteArray codigo = TServidorSoap::Elemento(pesquisa, "codigo_autenticidade").trimmed();
        const QByteArray numero = codigo.isEmpty() ? TServidorSoap::Elemento(pesquisa, "numero").trimmed()
                                                   : (codigo.startsWith("CV") ? QByteArray::number(codigo.mid(2).toLongLong()) : QByteArray());
        // first() can be called without a test because recebeRps puts exactly one RPS in each
        // batch of this family.
        for (const Lote& l : m_aceitos)
            if (!numero.isEmpty() && l.rps.first().nfse == numero)
                return nota(l.rps.first());
        return resposta(Falha("00090 - NFS-e nao encontrada."));
    }
    const QByteArray nf = TServidorSoap::Elemento(d, "nf");
    if (TServidorSoap::Elemento(nf, "situacao").trimmed() == "C") {
        const QByteArray numero = TServidorSoap::Elemento(nf, "numero").trimmed();
        if (!emitida(numero) || m_cancelados.contains(numero))
            return resposta(Falha("00091 - NFS-e ja cancelada ou inexistente."));
        // Recorded before the note is looked up, so that the reply below already says "Cancelada".
        m_cancelados << numero;
        for (const Lote& l : m_aceitos)
            if (l.rps.first().nfse == numero)
                return nota(l.rps.first());
    }
    return resposta(Falha("00099 - Arquivo invalido."));
}

// The FGMAISS city's services, the operation by its path: the RPS keyed by `ctr` (no series).
TServidorSoap::Resposta TProvedorGinfes::respondeFgMaiss(const QByteArray& caminho, const TServidorSoap::Pedido& p)
{
    using namespace RespostasFgMaiss;
    const auto parametro = [&p](const char* nome) { return TServidorSoap::Elemento(p.corpo, nome).trimmed(); };
    const QByteArray ctr = parametro("ctr");
    const auto resposta = [](const char* op, const QByteArray& okk) {
        return TServidorSoap::Resposta{200, Resposta(op, {okk}), "text/xml; charset=ISO-8859-1"};
    };
    std::lock_guard<std::mutex> t(m_trava);
    if (caminho == kEnvia) {
        Lote l;
        // Issuer and taker come from usr and cnpj, and the series stays empty, which makes the key
        // "/" plus ctr. An empty ctr is refused with the same text as a repeated one.
        if (!recebeRps(parametro("usr"), Rps{{}, ctr, parametro("cnpj"), {}}, l))
            return resposta("EnvNfe", "RPS ja enviado.");
        if (perde())
            return perdida();
        return resposta("EnvNfe", "OK");
    }
    // Uses the same empty series as the send, without which the key would not match.
    const Rps* r = rpsDe({}, ctr);
    if (caminho == kConsulta)
        return resposta("ConsultaNfe", r ? QByteArray("OK") : QByteArray("RPS nao encontrado."));
    // Only the cancel path is left here, as the constructor binds three paths to this method. The
    // null test must stay in front, since the second condition reads the note.
    if (!r || m_cancelados.contains(r->nfse))
        return resposta("CancelaNfe", "NFS-e ja cancelada ou inexistente.");
    m_cancelados << r->nfse;
    return resposta("CancelaNfe", "OK");
}

// EL's service: each request's document (escaped in xml) by its operation; a batch only inside an
// open session of its issuer.
TServidorSoap::Resposta TProvedorGinfes::respondeEL(const TServidorSoap::Pedido& p)
{
    const QByteArray op = operacaoEL(p.corpo);
    const QByteArray dados = DadosDe(p.corpo);
    // The login keeps this value with the session, and a send must present it again to be let in.
    const QByteArray cnpj = TServidorSoap::Elemento(dados, "identificacaoPrestador").trimmed();
    std::lock_guard<std::mutex> t(m_trava);
    if (op == "autenticarContribuinte") {
        // Needs an identification of exactly 14 characters and the one fixed password this
        // provider knows.
        if (cnpj.size() != 14 || TServidorSoap::Elemento(dados, "senha") != "segredo")
            return recusaEL(op, "retornoAutenticacao", "E102", "Prestador ou senha inválidos.");
        // "S", the login counter in nine digits and the CNPJ: the third login starts with
        // "S000000003". The counter keeps the hashes of one issuer apart, so it can have several
        // sessions open at once.
        const QByteArray hash = "S" + QByteArray::number(++m_sessoesAbertas).rightJustified(9, '0') + cnpj;
        m_sessoes.insert(hash, cnpj);
        return respostaEL(op, hash);
    }
    if (op == "finalizarSessao") {
        // Closing a session that does not exist changes nothing and is answered with "true" as
        // well.
        m_sessoes.remove(TServidorSoap::Elemento(dados, "hashIdentificador").trimmed());
        return respostaEL(op, "true");
    }
    if (op == "EnviarLoteRpsEnvio") {
        // The hash must be open and must belong to the issuer named in this request; a session
        // opened for another CNPJ gets E101.
        const auto sessao = m_sessoes.constFind(TServidorSoap::Elemento(dados, "hashIdentificador").trimmed());
        if (sessao == m_sessoes.constEnd() || sessao.value() != cnpj)
            return recusaEL(op, "retornoEnvioLoteRps", "E101", "Sessão inválida.");
        // The batch itself, escaped as the text of arquivo.
        QByteArray arquivo = TServidorSoap::Elemento(dados, "arquivo");
        // The ampersand is decoded last. Done first, "&amp;lt;" would become "&lt;" and then "<",
        // turning text of the batch into markup.
        arquivo.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
        // Reads the file to its end just to find errors. recebeLote accepts whatever was read
        // before an error, so without this pass a truncated file would be stored with its first
        // RPSs.
        QXmlStreamReader x(arquivo);
        while (!x.atEnd())
            x.readNext();
        if (x.hasError())
            return recusaEL(op, "retornoEnvioLoteRps", "E001", "Arquivo mal formado.");
        Lote lote;
        const QByteArray recusa = recebeLote(arquivo, lote, "Rps");
        if (recusa == "vazio")
            return recusaEL(op, "retornoEnvioLoteRps", "E002", "Lote sem RPS.");
        if (recusa == "repetido")
            return recusaEL(op, "retornoEnvioLoteRps", "E010", "RPS já informado.");
        lote.cnpj = cnpj;
        // recebeLote has already stored its own copy of the batch, so the session's CNPJ has to be
        // set there too. last() is this batch because the lock has been held since it was
        // appended.
        m_aceitos.last().cnpj = cnpj;
        if (perde())
            return perdida();
        return respostaEL(op, escapaEL("<retornoEnvioLoteRps><numeroLote>" + lote.numero + "</numeroLote><dataRecebimento>"
                                       "2026-12-14T10:31:00</dataRecebimento><numeroProtocolo>" + lote.protocolo
                                       + "</numeroProtocolo></retornoEnvioLoteRps>"));
    }
    // Both queries get the same short answer, the lot number and situation 4, with no notes in it.
    if (op == "ConsultarSituacaoLoteRpsEnvio" || op == "ConsultarLoteRpsEnvio") {
        const auto i = m_loteDoProtocolo.constFind(TServidorSoap::Elemento(dados, "numeroProtocolo").trimmed());
        if (i == m_loteDoProtocolo.constEnd())
            return recusaEL(op, "retornoConsultaLote", "E086", "Protocolo não encontrado.");
        return respostaEL(op, escapaEL("<retornoConsultaLote><numeroLote>" + m_aceitos[i.value()].numero
                                       + "</numeroLote><situacaoLoteRps>4</situacaoLoteRps></retornoConsultaLote>"));
    }
    if (op == "CancelarNfseEnvio") {
        const QByteArray numero = TServidorSoap::Elemento(dados, "numeroNfse").trimmed();
        if (!emitida(numero) || m_cancelados.contains(numero))
            return recusaEL(op, "retornoCancelamento", "E079", "Nota fiscal já cancelada ou inexistente.");
        m_cancelados << numero;
        return respostaEL(op, escapaEL("<retornoCancelamento><situacao>C</situacao></retornoCancelamento>"));
    }
    // Also answers ConsultarNfseRpsEnvio and ConsultarNfseEnvio, which operacaoEL recognises but
    // no branch above handles.
    return recusaEL(op, "retorno", "E999", "Operação não atendida.");
}

// Writes one tab-separated line per RPS or cancellation, led by its kind. An accepted one reads
// RPS, lot, protocol, issuer, series, number, taker and note; empty values leave their column
// blank. The lock is held throughout, so the three lists show the same moment.
bool TProvedorGinfes::GravaMemoria(const QString& sArquivo) const
{
    std::lock_guard<std::mutex> t(m_trava);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a reader does not
    // meet a half-written file and an older one survives a failure.
    QSaveFile f(sArquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const Lote& l : m_aceitos)
        for (const Rps& r : l.rps)
            f.write("RPS\t" + l.numero + '\t' + l.protocolo + '\t' + l.cnpj + '\t' + r.serie + '\t' + r.numero + '\t'
                    + r.tomador + '\t' + r.nfse + '\n');
    // Refused RPSs have neither protocol nor note, so their lines are shorter. A batch refused for
    // one repeated RPS lists all of its RPSs here.
    for (const Lote& l : m_recusados)
        for (const Rps& r : l.rps)
            f.write("RECUSA\t" + l.numero + '\t' + l.cnpj + '\t' + r.serie + '\t' + r.numero + '\n');
    for (const QByteArray& n : m_cancelados)
        f.write("CANCELA\t" + n + '\n');
    // Also returns false when one of the writes above failed, which is why their results are not
    // tested one by one.
    return f.commit();
}
