#include "database/FbApi.h"

#include <QFile>
#include <QThread>
#include <QFileInfo>
#include <QRegularExpression>

#include <ibase.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace fb {

QString MensagemErro(const long* status)
{
    QStringList partes;
    const ISC_STATUS* p = reinterpret_cast<const ISC_STATUS*>(status);
    char buf[1024];
    while (fb_interpret(buf, sizeof buf, &p) > 0)
        partes << QString::fromLocal8Bit(buf);
    return partes.join(QLatin1Char('\n'));
}

namespace {

[[noreturn]] void falha(const ISC_STATUS* status)
{
    throw std::runtime_error(MensagemErro(reinterpret_cast<const long*>(status)).toStdString());
}

// A DPB item of a four-byte number.
std::vector<char> itemNumeroFbApi(char tag, unsigned int v)
{
    std::vector<char> r{tag, 4};
    for (int i = 0; i < 4; ++i)
        r.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return r;
}

void poeTexto(std::vector<char>& spb, char tag, const QByteArray& valor)
{
    spb.push_back(tag);
    spb.push_back(static_cast<char>(valor.size()));
    spb.insert(spb.end(), valor.begin(), valor.end());
}

// Attaches to the services manager of `servidor` ("host/port" as the user writes it becomes the
// "host/port:service_mgr" form of the API; empty is the embedded engine). Throws on failure.
isc_svc_handle anexaServico(const QString& servidor, const Credenciais& cred)
{
    QString nome = servidor.trimmed();
    nome = nome.isEmpty() ? QStringLiteral("service_mgr") : nome + QStringLiteral(":service_mgr");
    const QByteArray svc = nome.toUtf8();
    std::vector<char> spb{isc_spb_version, isc_spb_current_version};
    poeTexto(spb, isc_spb_user_name, cred.usuario.toUtf8());
    poeTexto(spb, isc_spb_password, cred.senha.toUtf8());
    ISC_STATUS_ARRAY status{};
    isc_svc_handle h = 0;
    if (isc_service_attach(status, 0, svc.constData(), &h, static_cast<unsigned short>(spb.size()), spb.data()))
        falha(status);
    return h;
}

} // namespace

void CriaBanco(const QString& nome, const Credenciais& cred, int pageSize, const QString& charset, const TCriacao& criacao)
{
    // The charset goes into the header as a name: only a plain identifier.
    static const QRegularExpression ident(QStringLiteral("^[A-Z0-9_]+$"));
    if (!ident.match(charset).hasMatch())
        throw std::invalid_argument("charset");
    // Made through the API with its parameters, not a CREATE DATABASE text: the path and the
    // password go as they are, and the header's writes and cache are set while the file is made,
    // so a new file is written without forced writes from its first page when asked.
    std::vector<char> dpb{isc_dpb_version1, isc_dpb_utf8_filename, 0};
    poeTexto(dpb, isc_dpb_user_name, cred.usuario.toUtf8());
    poeTexto(dpb, isc_dpb_password, cred.senha.toUtf8());
    poeTexto(dpb, isc_dpb_set_db_charset, charset.toLatin1());
    const auto numero = [&dpb](char tag, unsigned int v) {
        const std::vector<char> item = itemNumeroFbApi(tag, v);
        dpb.insert(dpb.end(), item.begin(), item.end());
    };
    numero(isc_dpb_page_size, static_cast<unsigned>(pageSize));
    numero(isc_dpb_sql_dialect, SQL_DIALECT_V6);
    numero(isc_dpb_force_write, criacao.bEscritasForcadas ? 1u : 0u);
    if (criacao.paginasCache > 0)
        numero(isc_dpb_set_page_buffers, static_cast<unsigned>(criacao.paginasCache));
    const QByteArray n = nome.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (isc_create_database(status, 0, n.constData(), &db, static_cast<short>(dpb.size()), dpb.data(), 0))
        falha(status);
    isc_detach_database(status, &db);
}

int PaginasCachePrincipal(int tamanhoPagina)
{
    return kBytesCachePrincipal / std::max(tamanhoPagina, 1024);
}

namespace {

// An attachment of its own for the header's settings, detached when it goes.
class TAnexoFbApi {
public:
    TAnexoFbApi(const QString& nome, const Credenciais& cred, const std::vector<char>& extra = {})
    {
        std::vector<char> dpb{isc_dpb_version1, isc_dpb_utf8_filename, 0};
        if (!cred.usuario.isEmpty())
            poeTexto(dpb, isc_dpb_user_name, cred.usuario.toUtf8());
        if (!cred.senha.isEmpty())
            poeTexto(dpb, isc_dpb_password, cred.senha.toUtf8());
        dpb.insert(dpb.end(), extra.begin(), extra.end());
        const QByteArray n = nome.toUtf8();
        ISC_STATUS_ARRAY status{};
        if (isc_attach_database(status, 0, n.constData(), &db, static_cast<short>(dpb.size()), dpb.data()))
            falha(status);
    }
    ~TAnexoFbApi()
    {
        ISC_STATUS_ARRAY status{};
        if (db)
            isc_detach_database(status, &db);
    }
    TAnexoFbApi(const TAnexoFbApi&) = delete;
    TAnexoFbApi& operator=(const TAnexoFbApi&) = delete;
    isc_db_handle db = 0;
};

} // namespace

TPropriedadesBanco Propriedades(const QString& nome, const Credenciais& cred)
{
    TAnexoFbApi anexo(nome, cred);
    const char pedido[] = {isc_info_page_size, isc_info_set_page_buffers, isc_info_forced_writes, isc_info_end};
    char resp[128]{};
    ISC_STATUS_ARRAY status{};
    if (isc_database_info(status, &anexo.db, sizeof pedido, pedido, sizeof resp, resp))
        falha(status);
    TPropriedadesBanco r;
    for (const char* p = resp; p < resp + sizeof resp && *p != isc_info_end;) {
        const char item = *p++;
        const int len = static_cast<unsigned short>(isc_vax_integer(p, 2));
        p += 2;
        const int valor = static_cast<int>(isc_vax_integer(p, static_cast<short>(len)));
        p += len;
        if (item == isc_info_page_size)
            r.tamanhoPagina = valor;
        else if (item == isc_info_set_page_buffers)
            r.paginasCache = valor;
        else if (item == isc_info_forced_writes)
            r.escritasForcadas = valor != 0;
        else
            break;
    }
    return r;
}

int OutrasConexoes(const QString& nome, const Credenciais& cred)
{
    TAnexoFbApi anexo(nome, cred);
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    if (isc_start_transaction(status, &tr, 1, &anexo.db, static_cast<unsigned short>(sizeof tpb), tpb))
        falha(status);
    std::vector<char> area(XSQLDA_LENGTH(1), 0);
    auto* saida = reinterpret_cast<XSQLDA*>(area.data());
    saida->version = SQLDA_VERSION1;
    saida->sqln = 1;
    saida->sqld = 1;
    ISC_INT64 n = 0;
    short nulo = 0;
    saida->sqlvar[0].sqltype = SQL_INT64 + 1;
    saida->sqlvar[0].sqllen = sizeof n;
    saida->sqlvar[0].sqldata = reinterpret_cast<char*>(&n);
    saida->sqlvar[0].sqlind = &nulo;
    const char sql[] = "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                       "AND MON$SYSTEM_FLAG = 0";
    if (isc_dsql_exec_immed2(status, &anexo.db, &tr, 0, sql, SQL_DIALECT_V6, nullptr, saida)) {
        ISC_STATUS_ARRAY s2{};
        isc_rollback_transaction(s2, &tr);
        falha(status);
    }
    isc_commit_transaction(status, &tr);
    return static_cast<int>(n);
}

void ApagaBanco(const QString& nome, const Credenciais& cred)
{
    TAnexoFbApi anexo(nome, cred);
    ISC_STATUS_ARRAY status{};
    if (isc_drop_database(status, &anexo.db))
        falha(status);
    // Dropped: the handle is gone with the file.
    anexo.db = 0;
}

void DefineEscritasForcadas(const QString& nome, const Credenciais& cred, bool bLigadas, int paginasCache)
{
    std::vector<char> extra = itemNumeroFbApi(isc_dpb_force_write, bLigadas ? 1u : 0u);
    if (paginasCache > 0) {
        const std::vector<char> cache = itemNumeroFbApi(isc_dpb_set_page_buffers, static_cast<unsigned>(paginasCache));
        extra.insert(extra.end(), cache.begin(), cache.end());
    }
    TAnexoFbApi anexo(nome, cred, extra);
}

void DefinePaginasCache(const QString& nome, const Credenciais& cred, int paginas)
{
    TAnexoFbApi anexo(nome, cred, itemNumeroFbApi(isc_dpb_set_page_buffers, static_cast<unsigned>(std::max(paginas, 0))));
}

QString InfoServidor(const QString& servidor, const Credenciais& cred)
{
    ISC_STATUS_ARRAY status{};
    isc_svc_handle h = anexaServico(servidor, cred);

    const char pedido[] = {isc_info_svc_server_version, isc_info_svc_implementation, isc_info_svc_version};
    char resp[1024]{};
    if (isc_service_query(status, &h, nullptr, 0, nullptr, sizeof pedido, pedido, sizeof resp, resp)) {
        ISC_STATUS_ARRAY s2{};
        isc_service_detach(s2, &h);
        falha(status);
    }
    isc_service_detach(status, &h);

    QString versao, impl;
    long versaoServico = 0;
    const char* p = resp;
    const char* fim = resp + sizeof resp;
    while (p < fim && *p != isc_info_end) {
        const char item = *p++;
        if (item == isc_info_svc_version) {
            versaoServico = isc_vax_integer(p, 4);
            p += 4;
            continue;
        }
        const int len = static_cast<unsigned short>(isc_vax_integer(p, 2));
        p += 2;
        const QString texto = QString::fromLatin1(p, len);
        p += len;
        if (item == isc_info_svc_server_version)
            versao = texto;
        else if (item == isc_info_svc_implementation)
            impl = texto;
        else
            break;
    }
    return QStringLiteral("%1 %2 %3").arg(versao, impl).arg(versaoServico);
}

} // namespace fb

namespace fb {

namespace {
void poeNumero(std::vector<char>& spb, char tag, unsigned int v)
{
    spb.push_back(tag);
    for (int i = 0; i < 4; ++i)
        spb.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void poeTexto2(std::vector<char>& spb, char tag, const QByteArray& valor)
{
    spb.push_back(tag);
    spb.push_back(static_cast<char>(valor.size() & 0xFF));
    spb.push_back(static_cast<char>((valor.size() >> 8) & 0xFF));
    spb.insert(spb.end(), valor.begin(), valor.end());
}
// Starts the action on the attached service; a refusal detaches it and throws with the engine's
// message.
void iniciaServico(isc_svc_handle& h, std::vector<char>& acao)
{
    ISC_STATUS_ARRAY status{};
    if (isc_service_start(status, &h, nullptr, static_cast<unsigned short>(acao.size()), acao.data())) {
        ISC_STATUS_ARRAY s2{};
        isc_service_detach(s2, &h);
        falha(status);
    }
}
// One answer to isc_info_svc_to_eof (`tamanho` bytes at most): each piece of the service's output
// handed to `pedaco`; whether more is to come (a piece came, the answer was cut short, or nothing
// was ready yet), whether nothing was ready yet, and whether an item of no such answer came.
struct TRespostaServico {
    bool bMais = false, bEspera = false, bEstranha = false;
};
TRespostaServico leResposta(const char* p, qsizetype tamanho, const std::function<void(const char*, int)>& pedaco)
{
    TRespostaServico r;
    const char* const fim = p + tamanho;
    while (p < fim && *p != isc_info_end) {
        const char item = *p++;
        if (item == isc_info_svc_to_eof && fim - p >= 2) {
            const int len = std::min<int>(static_cast<unsigned short>(isc_vax_integer(p, 2)), static_cast<int>(fim - p - 2));
            p += 2;
            if (len > 0) {
                r.bMais = true;
                pedaco(p, len);
            }
            p += len;
        } else if (item == isc_info_truncated) {
            r.bMais = true;
        } else if (item == isc_info_data_not_ready || item == isc_info_svc_timeout) {
            r.bMais = r.bEspera = true;
        } else {
            r.bEstranha = true;
            break;
        }
    }
    return r;
}

// The verbose lines of a started service, each handed to `linha`, until it has no more: the first
// error line in erro, the last line in ultima, whether the line naming `fim` came. The service is
// detached; a failing query throws with the engine's message. The output is asked for in pieces
// of many lines, not line by line: the engine's service waits for each answer to be taken before
// it goes on, and a backup's tens of thousands of lines one by one made it a sixth slower.
void linhasDoServico(isc_svc_handle& h, const char* fim, QString& erro, QString& ultima, bool& terminou,
                     const std::function<void(const QString&)>& linha)
{
    ISC_STATUS_ARRAY status{};
    const char pedido[] = {isc_info_svc_to_eof};
    std::vector<char> resp(32768);
    QByteArray resto; // a line not ended yet
    const auto umaLinha = [&](const QByteArray& bruta) {
        const QString texto = QString::fromLocal8Bit(bruta);
        if (texto.trimmed().isEmpty())
            return;
        if (erro.isEmpty() && texto.contains(QLatin1String("ERROR:"), Qt::CaseInsensitive))
            erro = texto.trimmed();
        if (texto.contains(QLatin1String(fim)))
            terminou = true;
        ultima = texto.trimmed();
        if (linha)
            linha(texto);
    };
    for (bool mais = true; mais;) {
        if (isc_service_query(status, &h, nullptr, 0, nullptr, sizeof pedido, pedido, static_cast<unsigned short>(resp.size()),
                              resp.data())) {
            ISC_STATUS_ARRAY s2{};
            isc_service_detach(s2, &h);
            falha(status);
        }
        // An empty piece is the end only when nothing says the service is still at work: on a
        // busy machine it has often written nothing yet when first asked.
        bool dados = false;
        const TRespostaServico r = leResposta(resp.data(), qsizetype(resp.size()), [&](const char* p, int len) {
            dados = true;
            resto.append(p, len);
            qsizetype ini = 0;
            for (qsizetype nl; (nl = resto.indexOf('\n', ini)) >= 0; ini = nl + 1)
                umaLinha(resto.mid(ini, nl - ini));
            resto.remove(0, ini);
        });
        mais = r.bMais;
        if (r.bEspera && !dados)
            QThread::msleep(5);
    }
    umaLinha(resto);
    isc_service_detach(status, &h);
}
} // namespace

void Restaura(const QString& servidor, const QString& backup, const QString& banco, const Credenciais& cred,
              int pageSize, int buffers, const std::function<void(const QString&)>& linha)
{
    isc_svc_handle h = anexaServico(servidor, cred);

    std::vector<char> acao{isc_action_svc_restore};
    poeTexto2(acao, isc_spb_bkp_file, backup.toUtf8());
    poeTexto2(acao, isc_spb_dbname, banco.toUtf8());
    acao.push_back(isc_spb_verbose);
    // None given: the header keeps no cache of its own and the engine's default applies (the
    // service refuses a zero).
    if (buffers > 0)
        poeNumero(acao, isc_spb_res_buffers, static_cast<unsigned>(buffers));
    poeNumero(acao, isc_spb_res_page_size, static_cast<unsigned>(pageSize));
    poeNumero(acao, isc_spb_options, isc_spb_res_create);
    iniciaServico(h, acao);
    QString erro, ultima;
    bool terminou = false;
    linhasDoServico(h, "finishing, closing, and going home", erro, ultima, terminou, linha);
    // A backup cut short ends the service without an error status: the lines simply stop before
    // the restore's closing line. The half-made database must not pass for a restored one.
    if (!erro.isEmpty())
        throw std::runtime_error(erro.toStdString());
    if (!terminou)
        throw std::runtime_error(("restauração incompleta; última etapa: " + ultima).toStdString());
}

QStringList Valida(const QString& servidor, const QString& banco, const Credenciais& cred,
                   const std::function<void(const QString&)>& linha)
{
    isc_svc_handle h = anexaServico(servidor, cred);
    std::vector<char> acao{isc_action_svc_validate};
    poeTexto2(acao, isc_spb_dbname, banco.toUtf8());
    iniciaServico(h, acao);
    QString erro, ultima;
    bool terminou = false;
    QStringList falhas;
    linhasDoServico(h, "Validation finished", erro, ultima, terminou, [&](const QString& texto) {
        // A clean table reads "... is ok"; a faulty one counts its errors, or names the damage.
        const QString t = texto.trimmed();
        if (t.contains(QLatin1String("error"), Qt::CaseInsensitive) || t.contains(QLatin1String("corrupt"), Qt::CaseInsensitive))
            falhas << t;
        if (linha)
            linha(texto);
    });
    if (!terminou && falhas.isEmpty())
        throw std::runtime_error(("validação incompleta; última etapa: " + ultima).toStdString());
    return falhas;
}

} // namespace fb

namespace fb {

namespace {
// Limbo transactions left aside, and the records written as the engine keeps them instead of
// converted to the portable layout (a sixth of the backup's time): its backups are restored by
// the same engine on the same kind of machine. Garbage is collected as by the engine's default.
constexpr unsigned kOpcoesBackup = isc_spb_bkp_ignore_limbo | isc_spb_bkp_non_transportable;

// Moves the whole backup from its temporary name to its own; false with the reason.
bool nomeiaBackup(const QString& parcial, const QString& arquivo, QString& erro)
{
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(parcial).toStdString(), QFile::encodeName(arquivo).toStdString(), ec);
    if (ec)
        erro = QString::fromStdString(ec.message());
    return !ec;
}

// The embedded engine's service runs in this process, so it writes the file itself (handing the
// backup over piece by piece costs half as much again as the backup): under a temporary name,
// renamed over the older file once the service's closing line came.
void backupEmbutido(const QString& banco, const QString& arquivo, const Credenciais& cred,
                    const std::function<void(qint64 bytes)>& pedaco, const std::function<void()>& completo)
{
    const QString parcial = ArquivoParcial(arquivo);
    QFile::remove(parcial);
    isc_svc_handle h = anexaServico(QString(), cred);
    std::vector<char> acao{isc_action_svc_backup};
    poeTexto2(acao, isc_spb_dbname, banco.toUtf8());
    poeTexto2(acao, isc_spb_bkp_file, QFile::encodeName(parcial));
    acao.push_back(isc_spb_verbose);
    poeNumero(acao, isc_spb_options, kOpcoesBackup);
    iniciaServico(h, acao);
    QString erro, ultima;
    bool terminou = false;
    try {
        linhasDoServico(h, "closing file, committing, and finishing", erro, ultima, terminou,
                        [&](const QString&) {
                            if (pedaco)
                                pedaco(QFileInfo(parcial).size());
                        });
    } catch (...) {
        QFile::remove(parcial);
        throw;
    }
    if (erro.isEmpty() && !terminou)
        erro = QStringLiteral("o serviço de backup terminou antes do fim do backup");
    if (erro.isEmpty() && QFileInfo(parcial).size() == 0)
        erro = QStringLiteral("o serviço de backup não devolveu dados");
    if (erro.isEmpty() && completo)
        completo();
    if (erro.isEmpty())
        nomeiaBackup(parcial, arquivo, erro);
    if (!erro.isEmpty()) {
        QFile::remove(parcial);
        throw std::runtime_error(erro.toStdString());
    }
}
} // namespace

QString ArquivoParcial(const QString& arquivo)
{
    return arquivo + QStringLiteral(".parcial");
}

void Backup(const QString& servidor, const QString& banco, const QString& arquivo, const Credenciais& cred,
            const std::function<void(qint64 bytes)>& pedaco, const std::function<void()>& completo)
{
    if (servidor.isEmpty()) {
        backupEmbutido(banco, arquivo, cred, pedaco, completo);
        return;
    }
    const QString parcial = ArquivoParcial(arquivo);
    QFile saida(parcial);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(saida.errorString().toStdString());
    // Nothing but a whole backup stays under either name.
    const auto larga = [&](const std::string& motivo) {
        saida.close();
        QFile::remove(parcial);
        throw std::runtime_error(motivo);
    };

    ISC_STATUS_ARRAY status{};
    isc_svc_handle h = 0;
    try {
        h = anexaServico(servidor, cred);
    } catch (const std::exception& e) {
        larga(e.what());
    }
    const auto desiste = [&](const ISC_STATUS* st) {
        ISC_STATUS_ARRAY s2{};
        isc_service_detach(s2, &h);
        larga(MensagemErro(reinterpret_cast<const long*>(st)).toStdString());
    };

    // "stdout" as the backup file makes the service hand the backup over to us in pieces.
    std::vector<char> acao{isc_action_svc_backup};
    poeTexto2(acao, isc_spb_dbname, banco.toUtf8());
    poeTexto2(acao, isc_spb_bkp_file, QByteArrayLiteral("stdout"));
    poeNumero(acao, isc_spb_options, kOpcoesBackup);
    try {
        iniciaServico(h, acao);
    } catch (const std::exception& e) {
        larga(e.what());
    }

    // The service answers each query with the next piece of the backup; an empty piece is the end
    // only when nothing says more is coming (truncated answer, data not ready yet, a timeout).
    const char pedido[] = {isc_info_svc_to_eof};
    // The answer's length is 16 bits wide: the largest buffer the call takes.
    std::vector<char> resp(65535 + 1);
    for (bool mais = true; mais;) {
        std::fill(resp.begin(), resp.end(), 0);
        if (isc_service_query(status, &h, nullptr, 0, nullptr, sizeof pedido, pedido,
                              65535, resp.data()))
            desiste(status);
        const TRespostaServico r = leResposta(resp.data(), 65535, [&](const char* p, int len) {
            // Unbuffered past this call: a reader following the file sees each piece.
            if (saida.write(p, len) != len || !saida.flush()) {
                const std::string motivo = saida.errorString().toStdString();
                ISC_STATUS_ARRAY s2{};
                isc_service_detach(s2, &h);
                larga(motivo);
            }
            if (pedaco)
                pedaco(saida.pos());
        });
        if (r.bEstranha) {
            ISC_STATUS_ARRAY s2{};
            isc_service_detach(s2, &h);
            larga("resposta inesperada do serviço de backup");
        }
        mais = r.bMais;
    }
    isc_service_detach(status, &h);
    if (saida.size() == 0)
        larga("o serviço de backup não devolveu dados");
    saida.close();
    if (saida.error() != QFileDevice::NoError)
        larga(saida.errorString().toStdString());
    if (completo)
        completo();
    // Only a whole backup replaces the older file.
    QString erro;
    if (!nomeiaBackup(parcial, arquivo, erro))
        larga(erro.toStdString());
}

} // namespace fb

namespace fb {

namespace {
// The status names a row held or changed by another transaction (a wait that ended, an update
// or a key that another one committed while this one waited).
bool conflitoFbApi(const ISC_STATUS* st)
{
    for (int i = 0; i + 1 < ISC_STATUS_LENGTH && st[i] != isc_arg_end;) {
        const ISC_STATUS tipo = st[i];
        if (tipo == isc_arg_gds) {
            const ISC_STATUS c = st[i + 1];
            if (c == isc_lock_conflict || c == isc_update_conflict || c == isc_deadlock || c == isc_lock_timeout
                || c == isc_unique_key_violation || c == isc_no_dup)
                return true;
        }
        i += tipo == isc_arg_cstring ? 3 : 2;
    }
    return false;
}
} // namespace

struct TTransacaoPropria::Dados {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    std::vector<char> tpb;
};

TTransacaoPropria::TTransacaoPropria(const QString& banco, const Credenciais& cred, int esperaSegundos)
    : m(std::make_unique<Dados>())
{
    std::vector<char> dpb{isc_dpb_version1, isc_dpb_utf8_filename, 0};
    // Without a name and password the client takes them from ISC_USER and ISC_PASSWORD.
    if (!cred.usuario.isEmpty())
        poeTexto(dpb, isc_dpb_user_name, cred.usuario.toUtf8());
    if (!cred.senha.isEmpty())
        poeTexto(dpb, isc_dpb_password, cred.senha.toUtf8());
    poeTexto(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    const QByteArray nome = banco.toUtf8();
    ISC_STATUS_ARRAY status{};
    if (isc_attach_database(status, 0, nome.constData(), &m->db, static_cast<short>(dpb.size()), dpb.data()))
        falha(status);
    const auto espera = static_cast<quint32>(std::max(esperaSegundos, 1));
    m->tpb = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait,
              isc_tpb_lock_timeout, 4};
    for (int i = 0; i < 4; ++i)
        m->tpb.push_back(static_cast<char>((espera >> (8 * i)) & 0xFF));
}

TTransacaoPropria::~TTransacaoPropria()
{
    ISC_STATUS_ARRAY status{};
    if (m->tr)
        isc_rollback_transaction(status, &m->tr);
    if (m->db)
        isc_detach_database(status, &m->db);
}

void TTransacaoPropria::comeca()
{
    if (m->tr)
        return;
    ISC_STATUS_ARRAY status{};
    if (isc_start_transaction(status, &m->tr, 1, &m->db, static_cast<unsigned short>(m->tpb.size()), m->tpb.data())) {
        m->tr = 0;
        falha(status);
    }
}

bool TTransacaoPropria::Executa(const QString& sql)
{
    comeca();
    const QByteArray utf = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    if (!isc_dsql_execute_immediate(status, &m->db, &m->tr, 0, utf.constData(), SQL_DIALECT_V6, nullptr))
        return true;
    if (!conflitoFbApi(status))
        falha(status);
    ISC_STATUS_ARRAY s2{};
    if (isc_rollback_transaction(s2, &m->tr))
        falha(s2);
    m->tr = 0;
    return false;
}

void TTransacaoPropria::Confirma()
{
    if (!m->tr)
        return;
    ISC_STATUS_ARRAY status{};
    if (isc_commit_transaction(status, &m->tr))
        falha(status);
    m->tr = 0;
}

} // namespace fb

void fb::EncerraMotor()
{
    fb_shutdown(0, fb_shutrsn_app_stopped);
}
