/*
 * Builds MIME messages, sends them by SMTP through libcurl and, for EnviaEmailCompleto, records
 * what was sent. A sender fills a TContaSmtp with the account and a TEnvio with the message, calls
 * Monta to turn the latter into bytes, then envia, directly or through enviaComJanela with its
 * progress window. The transfer runs on a second thread while a local event loop keeps the screen
 * alive, so the user can act during a send and m_enviando turns a second one away. Memo1 and Memo2
 * bring in the body, iBytesEmail must hold the size before the transfer starts, and sRetornoSMTP
 * holds the test's failure text.
 */
#include "ui/Email.h"

#include "core/EnvioEmClaro.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "ui/FrmEnviandoEmail.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QUuid>

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// The text ends in "Retorno do servidor:" because the callers append the reason straight after it.
const QString kEmailFalhaEnvio = s("Não foi possível enviar o e-mail.\r  1 - Verifique o e-mail do destinatário\r"
                                   "  2 - Verifique suas configurações de e-mail\r  3 - Verifique seu anti-virus e "
                                   "firewall\rFeito isso, tente enviar novamente.\r\rRetorno do servidor:");
const QString kEmailFalhaTeste = s("Não foi possível testar a configuração de e-mail.\r  1 - Verifique o e-mail do "
                                   "destinatário\r  2 - Verifique suas configurações de e-mail\r  3 - Verifique seu "
                                   "anti-virus e firewall\rFeito isso, tente enviar novamente.\r\rRetorno do servidor:");
// The per-server choice to send the login in clear is kept under "Email/EmClaro/<host>_<port>".
const QString kServicoEmail = QStringLiteral("Email");
const QString kEmailSemComunicacao = s("Não foi possível comunicar com seu servidor de e-mail. Tente novamente.");
const QString kEmailTenteNovamente = s("Tente enviar o e-mail novamente.");

// True for printable ASCII and tabs. Line breaks and other control characters count as not ASCII,
// so a subject or name holding one gets encoded and cannot break its header line.
bool emailAscii(const QString& t)
{
    for (QChar c : t)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != QLatin1Char('\t')))
            return false;
    return true;
}

// A header text: as it is when plain ASCII, else an encoded word (RFC 2047).
QByteArray emailCabecalhoTexto(const QString& t)
{
    // toLatin1 loses nothing here, since emailAscii has already limited the text to codes up to
    // 126.
    if (emailAscii(t))
        return t.toLatin1();
    return "=?UTF-8?B?" + t.toUtf8().toBase64() + "?=";
}

// A display name before an address: quoted when plain ASCII, an encoded word otherwise.
QByteArray emailNomeExibido(const QString& nome)
{
    if (!emailAscii(nome))
        return emailCabecalhoTexto(nome);
    QString q = nome;
    // The backslash is doubled before the quote is escaped; in the other order the backslash added
    // for the quote would be doubled too. The name Bar "Sol" becomes "Bar \"Sol\"".
    q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + q.toLatin1() + '"';
}

// Quoted-printable (RFC 2045) of UTF-8 text whose lines end in CRLF.
QByteArray emailQuotedPrintable(const QByteArray& dados)
{
    QByteArray saida;
    int coluna = 0;
    auto poe = [&](const QByteArray& pedaco) {
        if (coluna + pedaco.size() > 75) {
            saida += "=\r\n";
            coluna = 0;
        }
        saida += pedaco;
        coluna += pedaco.size();
    };
    for (int i = 0; i < dados.size(); ++i) {
        const unsigned char c = uchar(dados[i]);
        // A CRLF pair is a real line end: it goes out as it is and restarts the column. A lone CR
        // or LF falls to the last branch and is written as "=0D" or "=0A".
        if (c == '\r' && i + 1 < dados.size() && dados[i + 1] == '\n') {
            // a blank before the line end would be lost on the way
            if (!saida.isEmpty() && coluna > 0 && (saida.endsWith(' ') || saida.endsWith('\t'))) {
                // The blank is taken back and put again in coded form. Going through poe keeps the
                // limit: a blank at column 75 leaves 74, and 74 + 3 passes 75, so a soft break
                // comes first.
                const char ultimo = saida.back();
                saida.chop(1);
                --coluna;
                poe(ultimo == ' ' ? "=20" : "=09");
            }
            saida += "\r\n";
            coluna = 0;
            ++i;
        } else if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') {
            poe(QByteArray(1, char(c)));
        } else {
            // The padding keeps two digits for small codes: byte 10 gives "A" and is written
            // "=0A". An "é" is two bytes in UTF-8 and becomes "=C3=A9".
            poe('=' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0'));
        }
    }
    return saida;
}

// Brings CRLF, lone CR and lone LF to CRLF and makes sure the text ends in one. The order counts:
// CRLF is first reduced to LF, so it does not turn into two line ends. An empty text becomes a
// single CRLF.
QByteArray emailLinhas(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (!t.endsWith(QLatin1String("\r\n")))
        t += QLatin1String("\r\n");
    return t.toUtf8();
}

// Splits a list on ";" or ",", trims each entry and drops blank ones: "a, b;;" gives "a" and "b".
// The form of an address is not checked, and repeated entries stay.
QStringList emailEnderecos(const QString& lista)
{
    QStringList r;
    QString t = lista;
    t.replace(QLatin1Char(','), QLatin1Char(';'));
    for (const QString& e : t.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty())
            r << e.trimmed();
    return r;
}

// A NULL column becomes an empty text, which the account checks below treat as not filled in.
QString emailTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// ---- the transfer, on a thread of its own so the screen stays alive --------------------------

struct TEmailTransferencia {
    QByteArray dados;
    // Offset in dados of the next byte to hand to libcurl; emailLe is what moves it.
    qint64 posicao = 0;
    // Set by the worker thread at the first reply line from the server. A server that was reached
    // but never answered counts as not connected.
    std::atomic<bool> conectou{false};
    std::atomic<qint64> enviados{0};
    QByteArray respostas; // the server's replies (never what we sent: that holds the login)
    // Receiver of the progress calls posted from the worker thread; it has to outlive the
    // transfer, which envia ensures by waiting for the thread.
    TEmail* email = nullptr;
};

// libcurl's read callback: copies the next bytes of the message, at most tamanho * n, and advances
// the position. Once all is handed over it returns 0, which libcurl takes as the end of the
// upload.
size_t emailLe(char* destino, size_t tamanho, size_t n, void* ud)
{
    auto* t = static_cast<TEmailTransferencia*>(ud);
    const qint64 resta = t->dados.size() - t->posicao;
    const qint64 vai = qMin<qint64>(resta, qint64(tamanho * n));
    if (vai > 0) {
        memcpy(destino, t->dados.constData() + t->posicao, size_t(vai));
        t->posicao += vai;
    }
    return size_t(vai);
}

// Runs on the worker thread, so the signal is not emitted here but posted to the thread TEmail
// lives in, where the window can be touched. libcurl calls this often even when nothing moved; the
// exchange lets a report through only when the count changed.
int emailProgresso(void* ud, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow)
{
    auto* t = static_cast<TEmailTransferencia*>(ud);
    // Capped at the message size, so the reported progress cannot pass the total.
    const qint64 agora = qMin<qint64>(ulnow, t->dados.size());
    if (agora != t->enviados.exchange(agora)) {
        TEmail* e = t->email;
        QMetaObject::invokeMethod(e, [e, agora] { emit e->SMTPWork(agora); }, Qt::QueuedConnection);
    }
    // Zero tells libcurl to go on; any other value would abort the transfer.
    return 0;
}

// libcurl's debug callback. Only the lines received from the server are kept; the ones sent are
// passed over because they carry the login.
int emailDepura(CURL*, curl_infotype tipo, char* dados, size_t n, void* ud)
{
    auto* t = static_cast<TEmailTransferencia*>(ud);
    if (tipo == CURLINFO_HEADER_IN) {
        t->conectou = true;
        t->respostas.append(dados, qsizetype(n));
        // Keeps the history bounded: past 8192 bytes only the newest 4096 stay, so the last reply,
        // the one that explains a failure, is still there.
        if (t->respostas.size() > 8192)
            t->respostas = t->respostas.right(4096);
    }
    return 0;
}

// The last line of the replies, without its line end; empty when the server said nothing.
QString emailUltimaResposta(const QByteArray& respostas)
{
    const QList<QByteArray> linhas = respostas.trimmed().split('\n');
    return linhas.isEmpty() ? QString() : QString::fromUtf8(linhas.last().trimmed());
}

} // namespace

// ---- one message -------------------------------------------------------------------------------

struct TEmail::TEnvio {
    QString sRemetente;    // sender address
    QString sNome;         // display name; none when empty
    QStringList para, cc, cco;
    bool bConfirm = false; // read receipt to the sender
    QString sAssunto;
    QString sCorpo;
    bool bTexto = true;    // the plain-text part goes (a mailing may send only HTML or attachments)
    QString sHtml;         // an HTML part when not empty
    QStringList anexos;    // non-blank paths
    // Runs parallel to anexos by index. It may be shorter or empty: Monta checks the size before
    // reading it.
    QList<int> cids;       // the content id of each attachment (0: none), for inline pictures
    QString sRotulo;       // text of the sending window; its own when empty
    QByteArray mensagem;   // the message as it goes out

    // The whole message; false with the reason when an attachment cannot be read.
    bool Monta(QString& erro)
    {
        // The random part keeps the separator from turning up in the content. Its "=_" cannot come
        // out of base64 or quoted-printable at all, as there "=" is followed by two hex digits, a
        // line end or nothing.
        const QByteArray limite = "=_quellox_" + QUuid::createUuid().toByteArray(QUuid::Id128);
        QByteArray m;
        QByteArray de = '<' + sRemetente.toUtf8() + '>';
        if (!sNome.trimmed().isEmpty()) {
            // A name that already ends with the sender in brackets would show it twice.
            QString nome = sNome;
            const QString comEndereco = QLatin1Char('<') + sRemetente + QLatin1Char('>');
            // With sender "caixa", the name "Loja<caixa>" is cut to "Loja" and goes out as "Loja"
            // <caixa>. A name that ends in some other address is kept whole.
            if (nome.endsWith(comEndereco) && nome != comEndereco)
                nome.chop(comEndereco.size());
            // Nothing but the bracketed address, or only blanks before it, leaves no name to show,
            // so the address itself stands in for one.
            if (nome.trimmed().isEmpty() || nome == comEndereco)
                nome = sRemetente;
            de = emailNomeExibido(nome.trimmed()) + " <" + sRemetente.toUtf8() + '>';
        }
        auto lista = [](const QStringList& l) {
            QByteArrayList r;
            for (const QString& e : l)
                r << e.toUtf8();
            return r.join(", ");
        };
        m += "From: " + de + "\r\n";
        m += "To: " + lista(para) + "\r\n";
        // Only To and Cc are written. The cco recipients are not named in the headers; they get
        // the message because envia adds them to the recipients given to the server.
        if (!cc.isEmpty())
            m += "Cc: " + lista(cc) + "\r\n";
        m += "Subject: " + emailCabecalhoTexto(sAssunto) + "\r\n";
        m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
        {
            // Without an "@", indexOf gives -1 and mid(0) takes the whole sender text as the
            // domain. An empty or non-ASCII result is replaced by a fixed name, so the identifier
            // stays plain ASCII.
            const QString dominio = sRemetente.mid(sRemetente.indexOf(QLatin1Char('@')) + 1).trimmed();
            m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + '@'
                 + (dominio.isEmpty() || !emailAscii(dominio) ? QByteArray("quellox") : dominio.toLatin1()) + ">\r\n";
        }
        if (bConfirm)
            m += "Disposition-Notification-To: <" + sRemetente.toUtf8() + ">\r\n";
        m += "MIME-Version: 1.0\r\n";
        m += "Content-Type: multipart/mixed; boundary=\"" + limite + "\"\r\n";
        m += "Content-Transfer-Encoding: 7bit\r\n";
        // The second line end closes the headers; everything after it is the body with its parts.
        m += "Content-Disposition: inline\r\n\r\n";
        if (bTexto)
            m += "--" + limite + "\r\n";
        const QByteArray corpo = emailLinhas(sCorpo);
        // Line breaks are removed for this test only, because emailAscii counts them as control
        // characters and every text of several lines would fail it.
        bool simples = emailAscii(QString(sCorpo).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
        // Mail lines may hold 998 characters at most. An ASCII text with a line of, say, 1200 is
        // therefore sent as quoted-printable, whose soft breaks cut it and are undone on reading.
        for (const QByteArray& l : corpo.split('\n'))
            if (l.size() > 990)
                simples = false;
        if (bTexto && simples) {
            m += "Content-Type: text/plain; charset=us-ascii\r\nContent-Transfer-Encoding: 7bit\r\n\r\n" + corpo;
        } else if (bTexto) {
            m += "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
                 + emailQuotedPrintable(corpo);
            // The next separator is recognised only at the start of a line.
            if (!m.endsWith("\r\n"))
                m += "\r\n";
        }
        if (!sHtml.isEmpty()) {
            m += "--" + limite + "\r\n";
            m += "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
                 + emailQuotedPrintable(emailLinhas(sHtml));
            if (!m.endsWith("\r\n"))
                m += "\r\n";
        }
        // Each file is read whole into memory. The first one that cannot be opened ends the build
        // with its path in erro; nothing is sent with an attachment left out.
        for (qsizetype iAnexo = 0; iAnexo < anexos.size(); ++iAnexo) {
            const QString& caminho = anexos.at(iAnexo);
            QFile f(caminho.trimmed());
            if (!f.open(QIODevice::ReadOnly)) {
                erro = s("O anexo \"%1\" não foi encontrado ou não pode ser lido.").arg(caminho.trimmed());
                return false;
            }
            const QByteArray conteudo = f.readAll();
            const QString nome = QFileInfo(caminho.trimmed()).fileName();
            QByteArray nomeCab;
            if (emailAscii(nome) && !nome.contains(QLatin1Char('"')))
                nomeCab = "name=\"" + nome.toLatin1() + '"';
            else
                nomeCab = "name=\"" + emailCabecalhoTexto(nome) + '"';
            // A quote inside the name would end the quoted form early, so such names, like those
            // with accents, take the extended form: "relatório.pdf" is written as
            // UTF-8''relat%C3%B3rio.pdf.
            QByteArray disp = emailAscii(nome) && !nome.contains(QLatin1Char('"'))
                                  ? "filename=\"" + nome.toLatin1() + '"'
                                  : "filename*=UTF-8''" + nome.toUtf8().toPercentEncoding();
            m += "--" + limite + "\r\n";
            m += "Content-Type: application/octet-stream; " + nomeCab + "\r\n";
            m += "Content-Transfer-Encoding: base64\r\n";
            // The number is what the HTML part refers to: an attachment with cid 3 is shown by an
            // image whose source is "cid:3".
            if (iAnexo < cids.size() && cids.at(iAnexo) > 0)
                m += "Content-ID: <" + QByteArray::number(cids.at(iAnexo)) + ">\r\n";
            m += "Content-Disposition: attachment; " + disp + "\r\n\r\n";
            // Base64 lines may hold 76 characters: a file of 60 bytes gives 80 characters, written
            // as a line of 76 and one of 4.
            const QByteArray b64 = conteudo.toBase64();
            for (qsizetype i = 0; i < b64.size(); i += 76)
                m += b64.mid(i, 76) + "\r\n";
        }
        // The extra "--" at the end marks the last separator; without it the message would read as
        // cut short.
        m += "--" + limite + "--\r\n";
        // Assigned only here, so after a failed build mensagem still holds what it had before.
        mensagem = m;
        return true;
    }
};

// ---- the module's sender -------------------------------------------------------------------------

TEmail& TEmail::De(TDMPrincipal& principal)
{
    // One sender per principal: it is looked up by object name among the direct children and
    // created on first use. The parent set below owns it and deletes it along with itself.
    auto* e = principal.findChild<TEmail*>(QStringLiteral("Email"), Qt::FindDirectChildrenOnly);
    if (!e) {
        e = new TEmail(principal);
        e->setParent(&principal);
    }
    return *e;
}

// The object name is what De searches for; with another name each call to De would create a new
// sender.
TEmail::TEmail(TDMPrincipal& principal) : m_p(principal) { setObjectName(QStringLiteral("Email")); }
TEmail::~TEmail() = default;

// One send at a time: while it lives the sender is busy; when it goes the size is 0 again and
// the buffer given (if any) is cleared, whatever way the send ended.
struct TEmail::TUmEnvio {
    TEmail& e;
    QString* buffer;
    // The caller tests m_enviando before creating this. A second guard made during a send would,
    // on its way out, free the flag and zero the size while the first send is still running.
    explicit TUmEnvio(TEmail& email, QString* limpar = nullptr) : e(email), buffer(limpar) { e.m_enviando = true; }
    ~TUmEnvio()
    {
        if (buffer)
            buffer->clear();
        e.iBytesEmail = 0;
        e.m_enviando = false;
    }
};

// The send with the sending window up, its bar driven by the progress.
bool TEmail::enviaComJanela(const TContaSmtp& conta, TEnvio& envio, QString& erro, bool& conectou)
{
    // A local window: its connections to the signals below end with it, so nothing of one send
    // reaches the next one's window.
    TFrmEnviandoEmail janela(m_p, pJanela);
    if (!envio.sRotulo.isEmpty())
        janela.Label1->setText(envio.sRotulo);
    // Connected before envia is called, since SMTPWorkBegin is emitted there before the transfer
    // starts.
    connect(this, &TEmail::SMTPWorkBegin, &janela, &TFrmEnviandoEmail::SMTPWorkBegin);
    connect(this, &TEmail::SMTPWork, &janela, &TFrmEnviandoEmail::SMTPWork);
    connect(this, &TEmail::SMTPWorkEnd, &janela, &TFrmEnviandoEmail::SMTPWorkEnd);
    janela.show();
    // Lets the window be painted before the work begins.
    QCoreApplication::processEvents();
    const bool ok = envia(conta, envio, erro, conectou);
    janela.close();
    return ok;
}

// Connects, says who sends and to whom, hands over the message and disconnects. conectou tells
// whether the server ever answered, so a failed connection is told from a failed send.
bool TEmail::envia(const TContaSmtp& conta, TEnvio& envio, QString& erro, bool& conectou, bool bPergunta)
{
    // Both results are reset first, so an early return below does not leave the answers of the
    // previous send.
    conectou = false;
    bSemTlsRecusado = false;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> h(curl_easy_init(), &curl_easy_cleanup);
    if (!h) {
        erro = s("Não foi possível iniciar o envio de e-mail.");
        return false;
    }
    // Refused before any connection is tried, so conectou stays false and the callers that look at
    // it report it as a failure to reach the server.
    if (conta.sSmtp.trimmed().isEmpty()) {
        erro = s("Servidor SMTP não informado.");
        return false;
    }
    // Lives on this stack frame and is used by the worker thread through the callbacks; the join
    // below comes before it goes out of scope.
    TEmailTransferencia t;
    t.dados = envio.mensagem;
    t.email = this;

    // Port 465 speaks TLS from the first byte. On other ports, such as 587 or 25, the link opens
    // plain and is raised to TLS by STARTTLS, as CURLOPT_USE_SSL decides below.
    const bool implicito = conta.iPorta == 465;
    const QByteArray url = (implicito ? "smtps://" : "smtp://") + conta.sSmtp.trimmed().toUtf8() + ':'
                           + QByteArray::number(conta.iPorta);
    const QByteArray de = '<' + envio.sRemetente.toUtf8() + '>';
    curl_slist* rcpt = nullptr;
    // The three lists become one: the server sees no difference between To, Cc and hidden copies,
    // it only gets the recipients.
    for (const QStringList* l : {&envio.para, &envio.cc, &envio.cco})
        for (const QString& e : *l)
            rcpt = curl_slist_append(rcpt, ('<' + e.toUtf8() + '>').constData());
    // libcurl keeps the pointer to this list without copying it, so the list has to live until the
    // transfer is over; the guard then frees it on every way out.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guardaRcpt(rcpt, &curl_slist_free_all);
    const QByteArray usuario = conta.sUsuario.toUtf8();
    // Not const, unlike the user name, because it is overwritten once the transfer ends.
    QByteArray senha = conta.sSenha.toUtf8();
    const QByteArray ca = Instalacao::Config(QStringLiteral("Email/CA")).toString().trimmed().toLocal8Bit();
    // Starts empty because libcurl may fail without writing to it; the code below then falls back
    // to the general text for the error.
    char erroCurl[CURL_ERROR_SIZE] = {0};

    CURL* c = h.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // The transfer runs outside the main thread, where libcurl must not use signals for its time
    // limits.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A login goes only with "Requer autenticação", and only inside TLS: a server that offers
    // none is refused before the login unless the user agreed to send in clear to it. Without
    // the box no login is sent at all; the link still takes TLS when the server offers it.
    const bool bLogin = conta.bAutentica && !usuario.isEmpty();
    // Sending the login in clear needs all of this: a login to send, a port other than 465, no
    // bExigeTls, and the user's stored consent for this same host and port.
    const bool bEmClaro = bLogin && !implicito && !bExigeTls && EnvioEmClaro::Permitido(kServicoEmail, conta.sSmtp, conta.iPorta);
    // ALL makes libcurl give up when TLS cannot be had, TRY goes on without it. On port 587 a
    // login without consent takes ALL, one with consent takes TRY, and a send without login takes
    // TRY unless bExigeTls is set. Port 465 takes ALL.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(implicito || bExigeTls || (bLogin && !bEmClaro) ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (bLogin) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &emailLe);
    curl_easy_setopt(c, CURLOPT_READDATA, &t);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(t.dados.size()));
    // Progress reports are off by default in libcurl; without this the callback set below would
    // not be called.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &emailProgresso);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L); // only to hear the server's replies, below
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &emailDepura);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &t);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroCurl);
    // 30 seconds without an answer ends the send
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
    // Less than one byte a second for 30 seconds ends the transfer, which covers a link that
    // stalls while the message itself is going up.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);

    // Announces the total, which is why the senders with a window fill iBytesEmail before calling.
    emit SMTPWorkBegin(iBytesEmail);
    CURLcode rc = CURLE_OK;
    QEventLoop espera;
    std::thread trabalho([&] {
        rc = curl_easy_perform(c);
        // Posted rather than called, because the loop belongs to the other thread. If the transfer
        // ends before exec starts, the call waits in the queue and ends the loop as soon as it
        // runs.
        QMetaObject::invokeMethod(&espera, "quit", Qt::QueuedConnection);
    });
    espera.exec();
    // After the join, rc, erroCurl and the replies can be read here without a lock, as the thread
    // that wrote them is gone.
    trabalho.join();
    senha.fill('\0');
    // Delivered now so that the last progress reaches the window before SMTPWorkEnd, not after it.
    QCoreApplication::sendPostedEvents(this); // the progress still queued
    emit SMTPWorkEnd();

    conectou = t.conectou;
    // Kept along with the replies for EnviaMalaDireta, which needs more than the error text to
    // judge whose failure it was.
    m_iUltimoCodigo = int(rc);
    m_sUltimaResposta = QString::fromUtf8(t.respostas);
    if (rc == CURLE_OK)
        return true;
    // The case where TLS was demanded only for the sake of the login. On port 465 or with
    // bExigeTls there is no question to ask, and the failure is reported by the general path
    // below.
    if (rc == CURLE_USE_SSL_FAILED && bLogin && !bEmClaro && !implicito && !bExigeTls) {
        // Nothing of the login went: the user is asked, once for this server, whether it may.
        if (bPergunta && PerguntaEmClaro(conta.sSmtp, conta.iPorta))
            return envia(conta, envio, erro, conectou);
        erro = s("O servidor de e-mail não aceita conexão segura (TLS); o usuário e a senha não foram enviados.");
        bSemTlsRecusado = true;
        return false;
    }
    // The detailed text from libcurl is preferred, then its general one for the code. The server's
    // last reply is added in brackets unless the text already quotes it.
    QString texto = QString::fromUtf8(erroCurl).trimmed();
    if (texto.isEmpty())
        texto = QString::fromUtf8(curl_easy_strerror(rc));
    const QString resposta = emailUltimaResposta(t.respostas);
    if (conectou && !resposta.isEmpty() && !texto.contains(resposta))
        texto += QStringLiteral(" (") + resposta + QLatin1Char(')');
    erro = texto;
    return false;
}

// Host and port are passed just as envia passes them to EnvioEmClaro::Permitido, so the answer is
// kept for the same server that is looked up later. Only the text shown is trimmed.
bool TEmail::PerguntaEmClaro(const QString& sSmtp, int iPorta)
{
    return EnvioEmClaro::Pergunta(m_p.Mensagens(),
                                  s("O servidor de e-mail %1 não aceita conexão segura (TLS): o usuário e a senha da conta "
                                    "iriam pela rede sem proteção.\rDeseja enviar sem proteção para este servidor? A escolha "
                                    "fica guardada para ele.")
                                      .arg(sSmtp.trimmed()),
                                  kServicoEmail, sSmtp, iPorta);
}

// Sends one message of a mailing without a window and without asking anything. On failure
// bDoEndereco tells whether this recipient was refused, as opposed to a fault of the account, the
// server or the link that would hit the other recipients too.
bool TEmail::EnviaMalaDireta(const TContaSmtp& conta, const QString& sNome, const QString& sPara, const TMensagemMala& m,
                             QString& erro, bool& bDoEndereco)
{
    bDoEndereco = false;
    TEnvio envio;
    envio.sRemetente = conta.sMail;
    envio.sNome = sNome;
    // The text is taken as one recipient; unlike in EnviaEmailCompleto, it is not split into a
    // list.
    envio.para = QStringList{sPara.trimmed()};
    envio.sAssunto = m.sAssunto;
    envio.sCorpo = m.sTexto;
    envio.bTexto = m.bTexto;
    envio.sHtml = m.bHtml ? m.sHtml : QString();
    for (const auto& [caminho, cid] : m.anexos) {
        envio.anexos << caminho;
        // The content ids only serve the HTML part, so without it the attachments go as ordinary
        // ones.
        envio.cids << (m.bHtml ? cid : 0);
    }
    if (!envio.Monta(erro))
        return false;
    bool conectou = false;
    // The last argument turns the question about sending in clear off; a server without TLS then
    // ends in bSemTlsRecusado.
    if (envia(conta, envio, erro, conectou, false))
        return true;
    const CURLcode rc = CURLcode(m_iUltimoCodigo);
    bool permanente = false;
    const QStringList linhas = m_sUltimaResposta.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // SMTP replies starting with 5 are permanent refusals, those with 4 temporary ones. One
    // permanent reply anywhere in the exchange is enough here.
    for (const QString& l : linhas)
        permanente = permanente || l.trimmed().startsWith(QLatin1Char('5'));
    // The address is blamed only if the server greeted with 220 and later gave a permanent refusal
    // that is not about the login, a strange reply or a time limit. Replies 220, 250, 550 give
    // true; 220, 250, 451 give false, as the failure may pass.
    bDoEndereco = conectou && permanente && !linhas.isEmpty() && linhas.first().startsWith(QLatin1String("220"))
                  && rc != CURLE_LOGIN_DENIED && rc != CURLE_WEIRD_SERVER_REPLY && rc != CURLE_OPERATION_TIMEDOUT;
    return false;
}

// ---- accounts ------------------------------------------------------------------------------------

namespace {

// Reads an account from six columns in the order of kEmailColunasConta, starting at primeira. A
// change in that list has to be followed here and in emailCompleta.
void emailContaDaLinha(QSqlQuery& q, TContaSmtp& conta, int primeira)
{
    conta.sMail = emailTexto(q.value(primeira)).trimmed();
    conta.sUsuario = emailTexto(q.value(primeira + 1)).trimmed();
    conta.sSmtp = emailTexto(q.value(primeira + 2)).trimmed();
    bool ok = false;
    conta.iPorta = emailTexto(q.value(primeira + 3)).trimmed().toInt(&ok);
    // An empty, non-numeric or out-of-range port becomes 25: "", "abc", "0" and "70000" all do.
    if (!ok || conta.iPorta <= 0 || conta.iPorta > 65535)
        conta.iPorta = 25;
    conta.bAutentica = emailTexto(q.value(primeira + 4)).trimmed() == QLatin1String("S");
    // Stored encrypted; the decrypted password is not trimmed, as blanks may be part of it.
    conta.sSenha = Instalacao::Decifra(emailTexto(q.value(primeira + 5)));
}

// Requires address, user, server and port to be filled and the password to be non-blank once
// decrypted. The authentication flag, at primeira + 4, is not looked at: user and password are
// asked for even in accounts that do not use them.
bool emailCompleta(QSqlQuery& q, int primeira)
{
    for (int i = primeira; i < primeira + 4; ++i)
        if (emailTexto(q.value(i)).trimmed().isEmpty())
            return false;
    return !Instalacao::Decifra(emailTexto(q.value(primeira + 5))).trimmed().isEmpty();
}

const QString kEmailColunasConta = QStringLiteral("CM_MAIL, CM_USR_MAIL, CM_SMTP, CM_POR_TA, CM_REQ_AUT, CM_PASS_WRD");

} // namespace

// The default account is the row with the lowest CM_COD_PDR. False means there is none, and conta
// is left untouched.
bool TEmail::LeContaPadrao(TContaSmtp& conta)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 ") + kEmailColunasConta
                                                  + QStringLiteral(" FROM TAB_MAIL_PDR ORDER BY CM_COD_PDR"));
    if (!q.next())
        return false;
    emailContaDaLinha(q, conta, 0);
    return true;
}

// The flag for using the default account comes as column 0, so the account itself starts at column
// 1. conta is filled even when the flag is "S"; the caller then replaces it with the default one.
bool TEmail::LeContaUsuario(int iCodUsr, TContaSmtp& conta, bool& bUsaPadrao)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_MAIL_PDR, ") + kEmailColunasConta
                                                  + QStringLiteral(" FROM TAB_CAD_USR WHERE CM_COD_USR = ?"),
                                {iCodUsr});
    if (!q.next())
        return false;
    bUsaPadrao = emailTexto(q.value(0)).trimmed() == QLatin1String("S");
    emailContaDaLinha(q, conta, 1);
    return true;
}

// False tells that the account no longer exists; ContaDoEnvio refuses the send then.
bool TEmail::LeContaNomeada(int iCodCta, TContaSmtp& conta)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT ") + kEmailColunasConta
                                                  + QStringLiteral(" FROM TAB_CTAS_EMAIL WHERE CM_COD_CTA_EMAIL = ?"),
                                {iCodCta});
    if (!q.next())
        return false;
    emailContaDaLinha(q, conta, 0);
    return true;
}

// Looks at the stored columns again instead of a TContaSmtp, because reading the account turns an
// empty port into 25 and the gap could no longer be seen. No row counts as incomplete.
bool TEmail::CamposConfigEmailPadrao()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 ") + kEmailColunasConta
                                                  + QStringLiteral(" FROM TAB_MAIL_PDR ORDER BY CM_COD_PDR"));
    return q.next() && emailCompleta(q, 0);
}

// The same test on the user's own account; the flag for using the default one is not considered
// here, so the caller checks it first.
bool TEmail::CamposConfigEmailUser(int iCodUsr)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT ") + kEmailColunasConta
                                                  + QStringLiteral(" FROM TAB_CAD_USR WHERE CM_COD_USR = ?"),
                                {iCodUsr});
    return q.next() && emailCompleta(q, 0);
}

bool TEmail::CamposConfigEmailConta(int iCodCta)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT ") + kEmailColunasConta
                                                  + QStringLiteral(" FROM TAB_CTAS_EMAIL WHERE CM_COD_CTA_EMAIL = ?"),
                                {iCodCta});
    return q.next() && emailCompleta(q, 0);
}

// ---- the senders ---------------------------------------------------------------------------------

bool TEmail::ContaDoEnvio(int iCodCtaEmail, TContaSmtp& conta, QString& sNome)
{
    IMensagens& msg = m_p.Mensagens();

    // Opens the settings window and then asks the user to try again: the send under way is given
    // up, not resumed with the new settings.
    auto abre = [&](const QString& classe, const Janelas::Propriedades& props) {
        Janelas::AbreModal(classe, m_p, pJanela, props);
        msg.Informacao(kEmailTenteNovamente, kInformacao);
    };
    // Always returns false, so it can be returned directly as the outcome. existe separates an
    // account never set up from one with missing data, which gets another question and a notice
    // when the user declines.
    auto abrePadrao = [&](bool existe) {
        if (!existe) {
            if (msg.Pergunta(s("A conta de e-mail padrão não foi configurada. Deseja configurá-lo agora?"), kPergunta))
                abre(QStringLiteral("TFrmCadEmailPadrao"), {});
            return false;
        }
        if (msg.Pergunta(s("Existem problemas com a configuração do e-mail padrão. Deseja verificá-los agora?."), kPergunta))
            abre(QStringLiteral("TFrmCadEmailPadrao"), {});
        else
            msg.Informacao(s("Necessário configurar corretamente os dados do e-mail padrão antes de usa-lo."), kInformacao);
        return false;
    };
    const QString kUsuarioAntes = s("Necessário configurar corretamente os dados do e-mail do usuário antes de usa-lo.");

    conta = TContaSmtp();
    try {
        // Opens the company's record, from which the display name is taken further down.
        m_p.AbreAut();
        bool padrao = iCodCtaEmail == kContaEmailPadrao;
        if (iCodCtaEmail == kContaEmailUsuario) {
            bool usaPadrao = false;
            const bool existe = LeContaUsuario(m_p.iCodLogado, conta, usaPadrao);
            // A user set to the default account skips the check of the personal one, whose columns
            // may well be empty.
            if (existe && usaPadrao) {
                padrao = true;
            } else if (!existe || !CamposConfigEmailUser(m_p.iCodLogado)) {
                if (msg.Pergunta(s("Existem problemas com a configuração do e-mail do usuário. Deseja verificar a configuração agora?."),
                                 kPergunta))
                    abre(QStringLiteral("TFrmNovoUsr"), {{"iCodUsr", m_p.iCodLogado}, {"bEditando", true}});
                else
                    msg.Informacao(kUsuarioAntes, kInformacao);
                return false;
            }
        } else if (iCodCtaEmail > 0) {
            // An account that is gone is refused, never replaced by another.
            if (!LeContaNomeada(iCodCtaEmail, conta)) {
                msg.Aviso(s("A conta de e-mail selecionada para esse envio não existe. Selecione outra conta."), kAviso);
                return false;
            }
            if (!CamposConfigEmailConta(iCodCtaEmail)) {
                if (msg.Pergunta(s("Existem problemas com a configuração da conta de e-mail selecionada para esse envio. "
                                   "Deseja verificar essa conta agora?."),
                                 kPergunta))
                    abre(QStringLiteral("TFrmNovaCtaEmail"), {{"iCodCta", iCodCtaEmail}});
                else
                    msg.Informacao(kUsuarioAntes, kInformacao);
                return false;
            }
        } else if (!padrao) {
            // Reached by a code that is neither positive nor one of the two special ones.
            msg.Aviso(s("A conta de e-mail informada para esse envio não existe. Selecione outra conta."), kAviso);
            return false;
        }
        if (padrao) {
            // Cleared again because the user's own account may have been read into it above.
            conta = TContaSmtp();
            const bool existe = LeContaPadrao(conta);
            if (!existe || !CamposConfigEmailPadrao())
                return abrePadrao(existe);
        }

        // One public provider refuses a display name other than the address itself.
        const QString especial = Instalacao::Config(QStringLiteral("Online/EmailHostEspecial")).toString().trimmed();
        if (!especial.isEmpty() && conta.sSmtp.compare(especial, Qt::CaseInsensitive) == 0) {
            // Has to come before AbreCfgGer, so that the sender name chosen below already follows
            // it. IS DISTINCT FROM also catches a NULL, which "<>" would leave out.
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CON_FIG SET CM_MAIL_FROM = 'MAI' "
                                                       "WHERE CM_MAIL_FROM IS DISTINCT FROM 'MAI'"));
        }
        m_p.AbreCfgGer();
    } catch (const TErroBanco& e) {
        msg.Aviso(kEmailFalhaEnvio + e.Mensagem(), kAviso);
        return false;
    }

    // Chooses the name shown with the sender: "RAZ" and "FAN" take it from the company's record,
    // "MAI" uses the address itself, and any other value leaves it empty, so only the address
    // goes.
    const QString de = m_p.QryCfgGer.Texto(QStringLiteral("CM_MAIL_FROM")).trimmed();
    sNome.clear();
    if (de == QLatin1String("RAZ"))
        sNome = m_p.QryAut.Texto(QStringLiteral("CM_RAZ_SOC")).trimmed();
    else if (de == QLatin1String("FAN"))
        sNome = m_p.QryAut.Texto(QStringLiteral("CM_FAN_TAS")).trimmed();
    else if (de == QLatin1String("MAI"))
        sNome = conta.sMail;
    return true;
}

bool TEmail::EnviaEmailCompleto(const QString& sPara, const QString& sCC, const QString& sCCO, const QString& sAssunto,
                                const QStringList& sAnexos, bool bConfirm, const QString& sTipoEmail, int iCodCtaEmail)
{
    IMensagens& msg = m_p.Mensagens();
    // Tested before the guard is created: its destructor would otherwise clear Memo1 and the busy
    // flag under the send still running.
    if (m_enviando)
        return false;
    // The body is taken from Memo1, which the caller fills beforehand. From here on it is cleared
    // on every way out, so a new attempt has to fill it again.
    const TUmEnvio umEnvio(*this, &Memo1);
    TContaSmtp conta;
    QString sNome;
    if (!ContaDoEnvio(iCodCtaEmail, conta, sNome))
        return false;

    // Each return from here to the end of the build has to call FimAguarde before its notice.
    msg.Aguarde();
    QCoreApplication::processEvents();
    TEnvio envio;
    envio.sRemetente = conta.sMail;
    envio.sNome = sNome;
    envio.para = emailEnderecos(sPara);
    envio.bConfirm = bConfirm;
    if (!sCC.trimmed().isEmpty())
        envio.cc = emailEnderecos(sCC);
    if (!sCCO.trimmed().isEmpty())
        envio.cco = emailEnderecos(sCCO);
    envio.sAssunto = sAssunto;
    // The text without accents is what gets sent and also what is recorded below.
    Memo1 = Texto::RemoveAcento(Memo1);
    envio.sCorpo = Memo1;
    for (const QString& a : sAnexos)
        if (!a.trimmed().isEmpty())
            envio.anexos << a;
    QString erro;
    if (envio.para.isEmpty()) {
        msg.FimAguarde();
        msg.Aviso(kEmailFalhaEnvio + s("Nenhum destinatário informado."), kAviso);
        return false;
    }
    if (!envio.Monta(erro)) {
        msg.FimAguarde();
        msg.Aviso(kEmailFalhaEnvio + erro, kAviso);
        return false;
    }
    // Set before the window opens, since envia announces it as the total of the progress bar.
    iBytesEmail = envio.mensagem.size();
    msg.FimAguarde();

    bool conectou = false;
    const bool ok = enviaComJanela(conta, envio, erro, conectou);
    iBytesEmail = 0;
    if (!ok) {
        // Without any answer from the server the reason is left out and only the lack of
        // communication is told; otherwise the server's reason follows the checklist.
        msg.Aviso(conectou ? kEmailFalhaEnvio + erro : kEmailSemComunicacao, kAviso);
        return false;
    }

    // The message has left: a failure to record it is told apart, so it is not sent twice.
    try {
        // The message row and its attachment rows go in one unit of work, confirmed only after all
        // of them are in. An error on the third attachment skips the confirmation of the whole
        // record.
        TUnitOfWork uow(m_p.DBAUTO());
        QVariantMap v{{QStringLiteral("PARA"), sPara},
                      {QStringLiteral("CC"), sCC},
                      {QStringLiteral("CCO"), sCCO},
                      {QStringLiteral("ASS"), sAssunto},
                      {QStringLiteral("MSG"), Memo1},
                      {QStringLiteral("CUSR"), m_p.iCodLogado},
                      {QStringLiteral("USR"), m_p.sLogado},
                      {QStringLiteral("DATA"), m_p.DataServidor()},
                      {QStringLiteral("HORA"), m_p.HoraServidor().time()},
                      {QStringLiteral("TIP"), sTipoEmail},
                      {QStringLiteral("MAIL"), conta.sMail}};
        QString erroBanco;
        const int chave = m_p.InsereIncrementa(
            QStringLiteral("TAB_ENV_MAIL"), QStringLiteral("CM_COD_ENV_MAIL"),
            QStringLiteral("INSERT INTO TAB_ENV_MAIL (CM_COD_ENV_MAIL, CM_PARA_MAIL, CM_CC, CM_CCO, CM_ASU_NTO, CM_MSG, "
                           "CM_COD_USER_ENV, CM_USER_ENV, CM_DATA, CM_HORA, CM_TIP_ENV, CM_MAIL_ENV) VALUES (:CHAVE, :PARA, "
                           ":CC, :CCO, :ASS, :MSG, :CUSR, :USR, :DATA, :HORA, :TIP, :MAIL)"),
            v, &erroBanco);
        // A key of zero or less means the insert failed; it is turned into an exception so that it
        // ends in the same notice as other database errors.
        if (chave <= 0)
            throw TErroBanco(erroBanco);
        // The key of the message row links each attachment row to it. Only the path is kept, cut
        // to 500 characters, not the file.
        for (const QString& a : envio.anexos) {
            const int ca = m_p.InsereIncrementa(
                QStringLiteral("TAB_ANE_XOS_ENV"), QStringLiteral("CM_COD_ANE_XOS"),
                QStringLiteral("INSERT INTO TAB_ANE_XOS_ENV (CM_COD_ANE_XOS, CM_COD_ENV_MAIL, CM_CMH_ANE_XO) "
                               "VALUES (:CHAVE, :ENV, :CMH)"),
                {{QStringLiteral("ENV"), chave}, {QStringLiteral("CMH"), a.left(500)}}, &erroBanco);
            if (ca <= 0)
                throw TErroBanco(erroBanco);
        }
        uow.Confirma();
    } catch (const std::exception& e) {
        msg.Aviso(s("O e-mail foi enviado, mas não foi possível registrá-lo no controle de e-mails enviados. "
                    "Não é necessário enviá-lo novamente.\r\rRetorno do banco de dados:")
                      + QString::fromStdString(e.what()),
                  kAviso);
    }
    // True even when the record failed, because the message itself has gone out.
    return true;
}

bool TEmail::EnviaEmail(const QString& sPara, const QString& sAssunto, const QString& sAnexo)
{
    IMensagens& msg = m_p.Mensagens();
    if (m_enviando)
        return false;
    const TUmEnvio umEnvio(*this);

    TContaSmtp conta;
    try {
        m_p.AbreAut();
        m_p.AbreCfgGer();
        // The result is not tested: without a default account the server stays empty, envia
        // refuses it, and the user gets the notice about setting up the SMTP below.
        LeContaPadrao(conta);
    } catch (const TErroBanco&) {
        return false;
    }
    if (!sPara.contains(QLatin1Char('@'))) {
        msg.Aviso(s("O e-mail deve conter \"@\". Corrigir o e-mail e tentar novamente."), kAviso);
        return false;
    }
    TEnvio envio;
    envio.sRemetente = conta.sMail;
    // Only "RAZ" picks the corporate name; every other setting, "MAI" included, gives the trade
    // name here.
    envio.sNome = m_p.QryCfgGer.Texto(QStringLiteral("CM_MAIL_FROM")).trimmed() == QLatin1String("RAZ")
                      ? m_p.QryAut.Texto(QStringLiteral("CM_RAZ_SOC")).trimmed()
                      : m_p.QryAut.Texto(QStringLiteral("CM_FAN_TAS")).trimmed();
    envio.para = QStringList{sPara.trimmed()};
    envio.bConfirm = true;
    envio.sAssunto = sAssunto;
    envio.sCorpo = Memo2;
    if (!sAnexo.trimmed().isEmpty())
        envio.anexos << sAnexo;
    QString erro;
    // An attachment that cannot be read ends the send without a notice; the caller learns it from
    // the false alone.
    if (!envio.Monta(erro))
        return false;
    iBytesEmail = envio.mensagem.size();

    bool conectou = false;
    const bool ok = enviaComJanela(conta, envio, erro, conectou);
    if (!ok) {
        if (!conectou)
            msg.Aviso(s("Não foi possível comunicar com seu servidor de e-mail. Vá em ADMINISTRAÇÃO/CADASTRO e reconfigure o SMTP."),
                      kAviso);
        return false;
    }
    // Cleared only on success, so after a failure the body is still there for another attempt.
    Memo2.clear();
    return true;
}

bool TEmail::EnviaEmailInterno(const QString& sPara, const QString& sAssunto, const QString& sAnexo)
{
    IMensagens& msg = m_p.Mensagens();
    if (m_enviando)
        return false;
    const TUmEnvio umEnvio(*this);

    auto caixa = [](const char* chave) {
        return Instalacao::Config(QStringLiteral("Online/") + QLatin1String(chave)).toString().trimmed();
    };
    const QString suporte = caixa("EmailSuporte"), geral = caixa("EmailGeral"), vendas = caixa("EmailVendas"),
                  funcionario = caixa("EmailFuncionario");
    TEnvio envio;
    const QString para = sPara.trimmed();
    // The pairs are recognised only in this order and without blanks around the ";". Any other
    // text with a ";" goes to all four configured mailboxes, whatever it lists; a text without one
    // is a single recipient.
    if (para == suporte + QLatin1Char(';') + geral)
        envio.para = {suporte, geral};
    else if (para == vendas + QLatin1Char(';') + geral)
        envio.para = {vendas, geral};
    else if (para.contains(QLatin1Char(';')))
        envio.para = {geral, funcionario, suporte, vendas};
    else
        envio.para = {para};
    // Mailboxes that are not configured come as empty texts and are dropped; if none is left, the
    // test before the send refuses it.
    envio.para.removeAll(QString());

    TContaSmtp conta;
    conta.sMail = m_p.sUSEREMAIL.trimmed();
    conta.sUsuario = m_p.sUSEREMAIL.trimmed();
    conta.sSenha = m_p.sPASSWORDEMAIL;
    conta.sSmtp = m_p.sSMTPEMAIL.trimmed();
    bool okPorta = false;
    conta.iPorta = m_p.sPORTAEMAIL.trimmed().toInt(&okPorta);
    // Used when the stored port is not a number, an empty one included.
    if (!okPorta)
        conta.iPorta = 587;
    // The maker's server always takes the login: its settings have no "Requer autenticação", and
    // their TLS flag asked only for what a login now always takes.
    conta.bAutentica = true;

    // The company's record only serves the sender name, so a database error here does not stop the
    // send.
    try {
        m_p.AbreAut();
    } catch (const TErroBanco&) {
    }
    envio.sRemetente = conta.sMail;
    const QString empresa = m_p.QryAut.Texto(QStringLiteral("CM_RAZ_SOC")).trimmed();
    // Monta cuts the address in brackets off this name only when it equals the sender's. Otherwise
    // it stays, and the recipient sees the company's own address in the name.
    envio.sNome = empresa.isEmpty() ? QStringLiteral("SISTEMA ZAVOR")
                                    : empresa + QLatin1Char('<') + m_p.QryAut.Texto(QStringLiteral("CM_MAIL")).trimmed()
                                          + QLatin1Char('>');
    envio.sAssunto = sAssunto;
    envio.sCorpo = Memo2;
    if (!sAnexo.trimmed().isEmpty())
        envio.anexos << sAnexo;
    QString erro;
    if (envio.para.isEmpty() || !envio.Monta(erro)) {
        msg.Aviso(s("Não foi possível enviar o e-mail. Tente novamente."), kAviso);
        return false;
    }
    iBytesEmail = envio.mensagem.size();

    bool conectou = false;
    const bool ok = enviaComJanela(conta, envio, erro, conectou);
    if (!ok) {
        msg.Aviso(conectou ? s("Não foi possível enviar o e-mail. Tente novamente.") : kEmailSemComunicacao, kAviso);
        return false;
    }
    return true;
}

bool TEmail::TestaConfigEmail(const QString& sPara, const QString& sAssunto, const QString&, const QString& sEmail,
                              const QString& sSenha, const QString& sUsuario, const QString& sSMTP, int iPorta,
                              bool bAutentica, QStringList& memoRetorno)
{
    // Cleared before anything else, so the failure text of an earlier test is not taken for this
    // one's.
    sRetornoSMTP.clear();
    if (m_enviando)
        return false;
    const TUmEnvio umEnvio(*this);

    // The account comes from the arguments, not from the database, so settings can be tried before
    // they are saved.
    TContaSmtp conta;
    conta.sMail = sEmail.trimmed();
    conta.sUsuario = sUsuario.trimmed();
    conta.sSmtp = sSMTP.trimmed();
    conta.iPorta = iPorta;
    conta.bAutentica = bAutentica;
    conta.sSenha = sSenha;

    TEnvio envio;
    envio.sRemetente = conta.sMail;
    envio.sNome = conta.sMail;
    envio.para = {sPara.trimmed()};
    envio.sAssunto = sAssunto;
    // the password is never part of the message
    Memo1 = QStringList{s("TESTE DE CONFIGURAÇÃO DE E-MAIL"), s("CONFIGURAÇÕES UTILIZADAS"),
                        QStringLiteral("USUARIO: ") + conta.sUsuario, QStringLiteral("SMTP: ") + conta.sSmtp,
                        QStringLiteral("PORTA ") + QString::number(iPorta),
                        bAutentica ? s("REQUER AUTENTICAÇÃO: SIM") : s("REQUER AUTENTICAÇÃO: NÃO")}
                .join(QLatin1Char('\n'));
    envio.sCorpo = Memo1;
    QString erro;
    // The result needs no test: Monta fails only on an attachment, and this message has none.
    envio.Monta(erro);
    iBytesEmail = envio.mensagem.size();

    bool conectou = false;
    envio.sRotulo = QStringLiteral("Config. e-mail");
    const bool ok = enviaComJanela(conta, envio, erro, conectou);
    // The connection and the send are one exchange here: the lines come in their order after it.
    if (!conectou) {
        // The steps go to memoRetorno as short lines, while sRetornoSMTP gets the full text with
        // the reason.
        memoRetorno << s("   FALHA: Não foi possível conectar com o servidor de e-mail.");
        sRetornoSMTP = kEmailFalhaTeste + erro;
        Memo1.clear();
        return false;
    }
    memoRetorno << QStringLiteral("   CONECTADO AO SERVIDOR DE E-MAIL") << QStringLiteral("EXECUTANDO TESTE DE ENVIO");
    Memo1.clear();
    if (!ok) {
        memoRetorno << s("   FALHA: Não foi possível enviar o e-mail de teste.");
        sRetornoSMTP = kEmailFalhaTeste + erro;
        return false;
    }
    memoRetorno << s("SUCESSO: Configuração de e-mail realizada.");
    return true;
}

// ---- addresses -----------------------------------------------------------------------------------

bool TEmail::EmailValido(const QString& sTexto)
{
    // Only asks for something other than blanks on both sides of the first "@"; the domain's form
    // is not examined.
    const int i = sTexto.indexOf(QLatin1Char('@'));
    return i >= 0 && !sTexto.left(i).trimmed().isEmpty() && !sTexto.mid(i + 1).trimmed().isEmpty();
}

void TEmail::CadastraEmailAvulso(const QString& sTexto)
{
    if (sTexto.trimmed().isEmpty())
        return;
    // Lowered before the lookup and the insert, so the same address typed in another case is not
    // added again.
    const QString texto = sTexto.toLower();
    if (!EmailValido(texto))
        return;
    // The lookup is made in EMAILS, while the new row goes into TAB_MAIL_AVU. Blank, malformed or
    // known addresses are passed over without a notice.
    if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM EMAILS WHERE EMAIL = ?"), {texto}).toInt() > 0)
        return;
    m_p.InsereIncrementa(QStringLiteral("TAB_MAIL_AVU"), QStringLiteral("CM_COD_MAIL"),
                         QStringLiteral("INSERT INTO TAB_MAIL_AVU (CM_COD_MAIL, CM_MAIL) VALUES (:CHAVE, :MAIL)"),
                         {{QStringLiteral("MAIL"), texto}});
}

QString TEmail::SelecionaEmailCliente(int iCodCli)
{
    // The choice is read from this field once the modal window closes. Clearing it first makes a
    // window closed without a choice give an empty text, not the previous address.
    sEmailCliSel.clear();
    Janelas::AbreModal(QStringLiteral("TFrmSelEmailCliente"), m_p, pJanela, {{"iCodCli", iCodCli}});
    return sEmailCliSel.trimmed().isEmpty() ? QString() : sEmailCliSel;
}

QString TEmail::SelecionaEmailFornec(int iCodfor)
{
    // The same field serves customers and suppliers, so it is cleared here as well.
    sEmailCliSel.clear();
    Janelas::AbreModal(QStringLiteral("TFrmSelEmailFornec"), m_p, pJanela, {{"iCodFor", iCodfor}});
    return sEmailCliSel.trimmed().isEmpty() ? QString() : sEmailCliSel;
}

QString TEmail::CorpoSuporte(TDMPrincipal& principal)
{
    // Opens the company's record first, as every value below is read from it; a database error is
    // left to the caller.
    principal.AbreAut();
    const TRegistro& aut = principal.QryAut;
    const auto v = [&aut](const char* coluna) { return aut.Texto(QString::fromLatin1(coluna)).trimmed(); };
    const QList<QPair<QString, QString>> itens{
        {s("Razão / Fantasia :"), v("CM_RAZ_SOC")},
        {s("Fantasia :"), v("CM_FAN_TAS")},
        {s("Email :"), v("CM_MAIL")},
        {s("Especialização :"), v("CM_ESP_CIA")},
        {s("Endereço :"), v("CM_END") + s(",") + v("CM_NUM_END")},
        {s("Bairro :"), v("CM_BAI")},
        {s("Cidade :"), v("CM_CID")},
        {s("Estado :"), v("CM_UF")},
        {s("CEP :"), v("CM_CEP")},
        {s("CNPJ :"), v("CM_CNPJ")},
        {s("Insc Est. :"), v("CM_IE")},
        {s("Telefones :"), v("CM_TELS")},
        {s("Site :"), v("CM_SITE")},
    };
    // Each label on a line of its own, its value on the next after a blank one.
    QStringList linhas;
    // "Bairro :" with "Centro" gives "Bairro :\r", "\rCentro", and joined by "\n" they read
    // "Bairro :\r\n\rCentro". emailLinhas turns the CRLF and the lone CR into one line end each,
    // which leaves the blank line between label and value.
    for (const auto& item : itens)
        linhas << item.first + s("\r") << s("\r") + item.second;
    return linhas.join(s("\n"));
}

