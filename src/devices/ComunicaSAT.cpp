/*
 * Runs the operations of the SAT device over one of two roads chosen by sCaminhoDLL: a call into
 * the loaded library, or, for a sale or a cancel, request and return files exchanged with the
 * Pulvane manager. Either way the answer is text with fields split by "|", kept in sRetorno, and
 * field 2 is compared with the operation's success code. A sale or cancel then spreads its fields
 * over sXMLRetorno, sChaveConsulta and the others. When its outcome is unknown bSemResposta is
 * set, and RecuperaVenda can ask about a sale by its session number.
 */
#include "devices/ComunicaSAT.h"

#include "devices/BibliotecaSAT.h"
#include "devices/CaixasSAT.h"

#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>

#include <exception>

// What each operation shows: its wait text, success text, missing-function text, load-failure
// and exception messages, the return box's title and failure line, the field of the message and
// the success code.
struct TFrmComunicaSAT::TOperacao {
    // The name Tem looks up in the library and the call then uses, so it must match the library's
    // own spelling.
    const char* funcao;
    QString espera, sucesso, faltaFuncao, falhaCarga, excecao, titulo, linhaFalha;
    // Counted from 1, as PegaPipe counts: 4 for the sale and the cancel, 3 for the other
    // operations.
    int campoMsg;
    // Kept as text because the leading zero is part of the comparison, as in "06000".
    QString codigo;
};

namespace {
const QString kFalhaComunicacaoSAT = s("Falha na Comunicação");
const QString kSatEmRede = QStringLiteral("SAT em Rede");
// Also serves as a signal: the sale and the cancel compare sRetorno with it to set bSemResposta.
// Having no "|", it reads as code "0" in PegaPipe and so counts as a failure.
const QString kSemRetornoPulvane = QStringLiteral("FALHA - Sem retorno do Pulvane");

QString codigoRespostaSAT(const QString& r) { return TFrmComunicaSAT::PegaPipe(r, 2); }

QString lerArquivoPulvane(const QString& caminho, bool& ok)
{
    // The byte order mark decides the encoding: UTF-8, UTF-16 in either order, otherwise
    // Windows-1252. ok tells an unreadable file from an empty one.
    QFile f(caminho);
    ok = f.open(QIODevice::ReadOnly);
    if (!ok)
        return {};
    const QByteArray b = f.readAll();
    QString t;
    if (b.startsWith("\xEF\xBB\xBF"))
        t = QString::fromUtf8(b.mid(3));
    else if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringConverter::Utf16);
        t = d(b);
    } else
        t = Codificacao::DeWindows1252(b);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Line ends come out as CR LF whatever the file used, and one final line end is dropped:
    // "A\r\nB\n" gives "A\r\nB".
    QStringList linhas = t.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas.join(QLatin1String("\r\n"));
}

// The folder under the manager's base; its backslashes are the Windows form of the same path.
QString arquivoPulvane(const QString& base, const char* pasta, int iSessao)
{
    // The session number is the file name on both sides, which is what pairs an answer with its
    // request: base "D:\sat", folder RETORNOS and session 123 give "D:/sat/RETORNOS/123.ini".
    QString b = base;
    b.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(b).filePath(QLatin1String(pasta) + QLatin1Char('/') + QString::number(iSessao) + QStringLiteral(".ini"));
}
} // namespace

// The library object starts here, but the library itself is loaded at the first operation that
// needs it.
TFrmComunicaSAT::TFrmComunicaSAT(TDMPrincipal& principal) : m_p(principal), m_dll(std::make_unique<TBibliotecaSAT>()) {}

TFrmComunicaSAT::~TFrmComunicaSAT() = default;

QString TFrmComunicaSAT::PegaPipe(const QString& sTexto, int n)
{
    // The added "|" lets the last field end like the others. Fields count from 1: in "a|b" field 2
    // is "b", while field 3 does not exist and gives "0", not an empty string. Callers rely on
    // that "0" never equalling a success code.
    QString resto = sTexto + QLatin1Char('|');
    QString r;
    for (int i = 0; i < n; ++i) {
        const int p = resto.indexOf(QLatin1Char('|'));
        if (p < 0)
            return QStringLiteral("0");
        r = resto.left(p);
        resto = resto.mid(p + 1);
    }
    return r;
}

bool TFrmComunicaSAT::EmRede(const QString& sCaminho)
{
    // Two backslashes anywhere in the path, or an existing folder, mean the manager road; a path
    // to a library file or an empty path means the library road.
    return sCaminho.contains(QLatin1String("\\\\")) || (!sCaminho.isEmpty() && QFileInfo(sCaminho).isDir());
}

// The upper bound is excluded, so the number runs from 0 to 999998.
int TFrmComunicaSAT::SessaoAleatoria() { return int(QRandomGenerator::global()->bounded(999999)); }

void TFrmComunicaSAT::espera()
{
    // EsperaSegundo, when set, replaces the whole one-second wait. Otherwise events are processed
    // on both sides of the sleep, so the wait box is redrawn between the counts.
    if (EsperaSegundo) {
        EsperaSegundo();
        return;
    }
    QCoreApplication::processEvents();
    QThread::msleep(1000);
    QCoreApplication::processEvents();
}

// Steps 3 of the frame: the library loaded. A check (bTeste) shows its failure in the wait box;
// the others tell it in a notice. A library refused for its permissions is told in both.
bool TFrmComunicaSAT::preparaChamada(const TOperacao& op, bool bTeste)
{
    CaixasSAT::Ativas().Espera(m_p, op.espera);
    if (!carrega(op, bTeste))
        return false;
    // Looked up before the call, so a library lacking this function ends in a message and nothing
    // is sent to the device.
    if (!m_dll->Tem(op.funcao)) {
        CaixasSAT::Ativas().Espera(m_p, op.faltaFuncao);
        CaixasSAT::Ativas().FimEspera();
        return false;
    }
    return true;
}

bool TFrmComunicaSAT::carrega(const TOperacao& op, bool bTeste)
{
    IMensagens& msg = m_p.Mensagens();
    // A loaded library is used as it stands: Carrega is not called again, even if sCaminhoDLL has
    // changed since.
    if (m_dll->Carregada() || m_dll->Carrega(sCaminhoDLL))
        return true;
    const QString motivo = TBibliotecaSAT::Insegura(sCaminhoDLL);
    if (bTeste)
        CaixasSAT::Ativas().Espera(m_p, kFalhaComunicacaoSAT);
    CaixasSAT::Ativas().FimEspera();
    if (!motivo.isEmpty())
        msg.Aviso(motivo, kAviso);
    if (!bTeste)
        msg.Informacao(op.falhaCarga, kAviso);
    return false;
}

// Step 6: the answer against the success code. The queries show their return box on success too.
bool TFrmComunicaSAT::confere(const TOperacao& op, const QStringList& extrasAntes, const QStringList& extras,
                              bool bMostraSucesso)
{
    // Shared ending of the operations that need no more than a code check. extrasAntes are shown
    // on failure only, above the failure line. extras go to the success box of a query, or to the
    // failure box of the other operations; a query that fails leaves them out.
    const QString cod = codigoRespostaSAT(sRetorno);
    if (cod == op.codigo) {
        if (bMostraSucesso) {
            CaixasSAT::Ativas().Retorno(m_p, op.titulo,
                           QStringList{s("RESULTADO DA CONSULTA"), s("Código do Retorno: ") + cod,
                                       s("Mensagem de Retorno: ") + PegaPipe(sRetorno, op.campoMsg)}
                               + extras);
        } else
            CaixasSAT::Ativas().Espera(m_p, op.sucesso);
        CaixasSAT::Ativas().FimEspera();
        return true;
    }
    CaixasSAT::Ativas().FimEspera();
    CaixasSAT::Ativas().Retorno(m_p, op.titulo,
                   extrasAntes
                       + QStringList{op.linhaFalha, s("Código do Retorno: ") + cod,
                                     s("Mensagem de Retorno: ") + PegaPipe(sRetorno, op.campoMsg)}
                       + (bMostraSucesso ? QStringList() : extras));
    return false;
}

bool TFrmComunicaSAT::operacaoSimples(const TOperacao& op, const std::function<QString()>& chamada,
                                      const std::function<QStringList()>& extras, bool bMostraSucesso)
{
    IMensagens& msg = m_p.Mensagens();
    CaixasSAT::Ativas().Espera(m_p, op.espera);
    // These operations have no request file for the manager: on that road the user sees the notice
    // for one wait and gets false.
    if (EmRede(sCaminhoDLL)) {
        CaixasSAT::Ativas().Espera(m_p, kSatEmRede);
        espera();
        CaixasSAT::Ativas().FimEspera();
        return false;
    }
    if (!carrega(op, false))
        return false;
    if (!m_dll->Tem(op.funcao)) {
        CaixasSAT::Ativas().Espera(m_p, op.faltaFuncao);
        CaixasSAT::Ativas().FimEspera();
        return false;
    }
    try {
        // If the call throws, sRetorno still holds the answer of the earlier operation, so callers
        // must look at the result before reading it.
        sRetorno = chamada();
    } catch (...) {
        CaixasSAT::Ativas().FimEspera();
        msg.Informacao(op.excecao, kAviso);
        return false;
    }
    // extras is a function because its lines are taken from sRetorno, which has its new value only
    // after the call.
    return confere(op, {}, extras ? extras() : QStringList(), bMostraSucesso);
}

// AtivarSAT, ConsultarNumeroSessao and TesteFimAFim: a library already loaded, or the check first.
bool TFrmComunicaSAT::preparaOutras(const TOperacao& op)
{
    // The check does two jobs: it loads the library and makes sure the device answers. It also
    // overwrites sRetorno, which holds the check's answer until this operation's own arrives.
    if (!m_dll->Carregada() && !ComunicacaoOK())
        return false;
    CaixasSAT::Ativas().Espera(m_p, op.espera);
    if (!m_dll->Tem(op.funcao)) {
        CaixasSAT::Ativas().Espera(m_p, op.faltaFuncao);
        CaixasSAT::Ativas().FimEspera();
        return false;
    }
    return true;
}

// The check of the device (ConsultarSAT): true at once on the manager road; a failure shows in
// the wait box only, an exception gives false silently. The test's failure box also shows the
// whole answer.
bool TFrmComunicaSAT::consulta(bool bTeste)
{
    static const TOperacao op{"ConsultarSAT", s("Comunicando..."), s("Comunicação OK!"), kFalhaComunicacaoSAT,
                              kFalhaComunicacaoSAT, {}, s("CONSULTAR SAT"), s("FALHA ao Consultar  SAT"), 3,
                              QStringLiteral("08000")};
    CaixasSAT::Ativas().Espera(m_p, op.espera);
    // On the manager road true means no more than that the path is of that kind; the manager is
    // not asked anything.
    if (EmRede(sCaminhoDLL)) {
        CaixasSAT::Ativas().Espera(m_p, kSatEmRede);
        CaixasSAT::Ativas().FimEspera();
        return true;
    }
    if (!carrega(op, true))
        return false;
    if (!m_dll->Tem(op.funcao)) {
        CaixasSAT::Ativas().Espera(m_p, op.faltaFuncao);
        CaixasSAT::Ativas().FimEspera();
        return false;
    }
    try {
        // The check takes a random session number of its own, so the caller need not spend one on
        // it.
        sRetorno = m_dll->Chama(op.funcao, SessaoAleatoria());
    } catch (...) {
        CaixasSAT::Ativas().FimEspera();
        return false;
    }
    return confere(op, {}, bTeste ? QStringList{s("Retorno da DLL: ") + sRetorno} : QStringList(), false);
}

bool TFrmComunicaSAT::ComunicacaoOK() { return consulta(false); }

bool TFrmComunicaSAT::TesteComunicacao() { return consulta(true); }

bool TFrmComunicaSAT::EnviarDadosVenda(int iSessao, const QString& sCodAtiv, const QString& sXml)
{
    // Cleared first, so that the doubt left by an earlier sale is not read as belonging to this
    // one.
    bSemResposta = false;
    IMensagens& msg = m_p.Mensagens();
    if (EmRede(sCaminhoDLL)) {
        // The activation code is not among the lines: on this road only the session and the sale's
        // XML are handed over.
        Memo1 = QStringList{QStringLiteral("[SAT]"), QStringLiteral("Tipo=EMISSAO"),
                            QStringLiteral("Sessao=") + QString::number(iSessao), QStringLiteral("DadosVenda=") + sXml};
        sRetorno = ComunicaPulvane(Memo1, iSessao);
        // Only a missing answer leaves doubt. The other two FALHA texts of ComunicaPulvane mean
        // the request could not be written or was withdrawn before being taken.
        bSemResposta = sRetorno == kSemRetornoPulvane;
        return LerRetornoEnviaVenda(sRetorno, sXml);
    }
    static const TOperacao op{"EnviarDadosVenda", s("Emissão de CF-e..."), {}, s("Falha na Emissão"),
                              s("Falha ao tentar emitir CF-e."), s("Falha ao tentar emitir CF-e."),
                              s("EMISSAO DE CF-e"), s("FALHA ao EMITIR CF-e"), 4, QStringLiteral("06000")};
    // A failure up to here happens before anything is sent, so bSemResposta stays false and the
    // sale is known not to have gone out.
    if (!preparaChamada(op, false))
        return false;
    try {
        sRetorno = m_dll->Chama(op.funcao, iSessao, sCodAtiv, sXml);
    } catch (...) {
        // The device may have issued it: the session tells later.
        bSemResposta = true;
        CaixasSAT::Ativas().FimEspera();
        msg.Informacao(op.excecao, kAviso);
        return false;
    }
    CaixasSAT::Ativas().FimEspera();
    // confere is not used here, because a successful sale must also have its fields taken out of
    // the answer.
    return LerRetornoEnviaVenda(sRetorno, sXml);
}

bool TFrmComunicaSAT::CancelarUltimaVenda(int iSessao, const QString& sCodAtiv, const QString& sChave, const QString& sXml)
{
    bSemResposta = false;
    IMensagens& msg = m_p.Mensagens();
    if (EmRede(sCaminhoDLL)) {
        Memo1 = QStringList{QStringLiteral("[SAT]"), QStringLiteral("Tipo=CANCELAMENTO"),
                            QStringLiteral("Sessao=") + QString::number(iSessao), QStringLiteral("ChaveCFE=") + sChave,
                            QStringLiteral("DadosCancelamento=") + sXml};
        sRetorno = ComunicaPulvane(Memo1, iSessao);
        // Same rule as in the sale: the doubt is about whether the device carried out the cancel,
        // not about a refusal.
        bSemResposta = sRetorno == kSemRetornoPulvane;
        return LerRetornoCancelar(sRetorno);
    }
    static const TOperacao op{"CancelarUltimaVenda", s("Cancelando CF-e..."), {}, s("Falha no Cancelamento"),
                              s("Falha ao tentar cancelar a CF-e."), s("Falha ao tentar cancelar a CF-e."),
                              s("CANCELAMENTO DE CF-e"), s("FALHA ao CANCELAR CF-e"), 4, QStringLiteral("07000")};
    if (!preparaChamada(op, false))
        return false;
    try {
        sRetorno = m_dll->Chama(op.funcao, iSessao, sCodAtiv, sChave, sXml);
    } catch (const std::exception& e) {
        bSemResposta = true;
        // Emptied because control goes on to LerRetornoCancelar: an empty answer gives code "0"
        // there and ends in the failure box, where the previous operation's answer could have
        // passed for a success.
        sRetorno.clear();
        CaixasSAT::Ativas().FimEspera();
        msg.Informacao(QString::fromLocal8Bit(e.what()), kAviso);
    } catch (...) {
        bSemResposta = true;
        sRetorno.clear();
        CaixasSAT::Ativas().FimEspera();
        msg.Informacao(op.excecao, kAviso);
    }
    CaixasSAT::Ativas().FimEspera();
    return LerRetornoCancelar(sRetorno);
}

bool TFrmComunicaSAT::AssociarAssinatura(int iSessao, const QString& sCodAtiv, const QString& sCnpjs,
                                         const QString& sAssinatura)
{
    static const TOperacao op{"AssociarAssinatura", s("Associando SAT..."), s("Associado com sucesso!"),
                              s("Falha na Associação"), s("Falha ao tentar associar assinatura."),
                              s("Falha ao tentar associar assinatura."), s("ASSOCIAR ASSINATURA SAT"),
                              s("FALHA ao ASSOCIAR"), 3, QStringLiteral("13000")};
    // The lambda captures by reference, which holds because operacaoSimples runs it before
    // returning.
    return operacaoSimples(op, [&] { return m_dll->Chama(op.funcao, iSessao, sCodAtiv, sCnpjs, sAssinatura); });
}

bool TFrmComunicaSAT::ExtrairLog(int iSessao, const QString& sCodAtiv, const QString& sArquivo)
{
    static const TOperacao op{"ExtrairLogs", s("Extraindo Log..."), s("Extraido"), s("Falha na extração"),
                              s("Falha ao tentar extrair LOG."), s("Falha ao extrair log."), s("EXTRAIR LOG"),
                              s("FALHA na Extração"), 3, QStringLiteral("15000")};
    if (!operacaoSimples(op, [&] { return m_dll->Chama(op.funcao, iSessao, sCodAtiv); }))
        return false;
    // Every year written with four digits starts a line; then each CR, LF or CR LF ends one.
    QString t = Codificacao::DeWindows1252(QByteArray::fromBase64(PegaPipe(sRetorno, 6).toLatin1()));
    // The year comes from this computer's clock, so entries of other years get no break of their
    // own. With 2024, "2024aX2024b" becomes an empty line, "2024aX" and "2024b"; a year that
    // already began a line gets an empty line above it.
    const QString ano = QString::number(QDate::currentDate().year());
    t.replace(ano, QLatin1Char('\r') + ano);
    // CR LF stands first in the pattern so that the pair counts as one break; tried after the
    // single CR, it would add an empty line each time.
    const QStringList linhas = t.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QByteArray saida;
    for (const QString& l : linhas) {
        Codificacao::AcrescentaWindows1252(saida, l);
        saida += "\r\n";
    }
    QFile f(sArquivo);
    // A short write counts as a failure too. The log is still in sRetorno then, although the
    // method gives false.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(saida) != saida.size()) {
        m_p.Mensagens().Informacao(op.excecao, kAviso);
        return false;
    }
    return true;
}

bool TFrmComunicaSAT::AtivarSAT(int iTipoCert, const QString& sCodAtiv, const QString& sCnpj, int iUF)
{
    static const TOperacao op{"AtivarSAT", s("Ativando SAT..."), s("Ativado com sucesso!"), s("Falha na Ativação"),
                              s("Falha ao tentar ativar o SAT."), s("Falha ao tentar ativar o SAT."), s("ATIVAR SAT"),
                              s("FALHA ao ATIVAR SAT"), 3, QStringLiteral("04000")};
    if (!preparaOutras(op))
        return false;
    try {
        // Activation uses the fixed session kSessaoAtivacao instead of one from the caller.
        sRetorno = m_dll->ChamaAtivar(kSessaoAtivacao, iTipoCert, sCodAtiv, sCnpj, iUF);
    } catch (...) {
        CaixasSAT::Ativas().FimEspera();
        m_p.Mensagens().Informacao(op.excecao, kAviso);
        return false;
    }
    return confere(op, {}, {}, false);
}

bool TFrmComunicaSAT::ConsultarStatusOperacional(int iSessao, const QString& sCodAtiv)
{
    static const TOperacao op{"ConsultarStatusOperacional", s("Cons. Status SAT..."), {}, s("Falha na Consulta"),
                              s("Falha ao Consultar Situação Operacional."), s("Falha ao Consultar Situação Operacional."),
                              s("CONSULTA STATUS OPERACIONAL"), s("FALHA ao Consultar"), 3, QStringLiteral("10000")};
    // The last argument makes this a query: its box opens on success too, with field 6 of the
    // answer as an extra line.
    return operacaoSimples(
        op, [&] { return m_dll->Chama(op.funcao, iSessao, sCodAtiv); },
        [this] { return QStringList{s("Dados do Retorno: ") + PegaPipe(sRetorno, 6)}; }, true);
}

bool TFrmComunicaSAT::ConsultarNumeroSessao(int iSessao, const QString& sCodAtiv, int iSessaoConsultada)
{
    static const TOperacao op{"ConsultarNumeroSessao", s("Cons. Sessão SAT..."), {}, s("Falha na Consulta"),
                              s("Falha ao Consultar Sessão."), s("Falha ao Consultar Sessão."), s("CONSULTA SESSÃO"),
                              s("FALHA ao Consultar"), 3, QStringLiteral("11000")};
    if (!preparaOutras(op))
        return false;
    try {
        sRetorno = m_dll->ChamaNumeroSessao(iSessao, sCodAtiv, iSessaoConsultada);
    } catch (...) {
        CaixasSAT::Ativas().FimEspera();
        m_p.Mensagens().Informacao(op.excecao, kAviso);
        return false;
    }
    // The device answers a known session with that session's own reply, whatever its code;
    // the codes of this function ("11...") are its refusals, "11000" the only success among them.
    TOperacao consulta = op;
    const QString cod = codigoRespostaSAT(sRetorno);
    // Whatever code the session's own reply carries is made the expected one, so "06000" and
    // "06010" both pass, while "11003" is still compared with "11000" and fails. "0" is kept out
    // because PegaPipe gives it when the answer has no code at all. The change is made on a copy,
    // as op is static and shared by later calls.
    if (!cod.startsWith(QLatin1String("11")) && cod != QLatin1String("0"))
        consulta.codigo = cod;
    return confere(consulta, {}, {s("Dados do Retorno: ") + sRetorno}, true);
}

bool TFrmComunicaSAT::TesteFimAFim(int iSessao, const QString& sCodAtiv, const QString& sXml)
{
    static const TOperacao op{"TesteFimAFim", s("Teste Fim a Fim..."), s("Teste OK!"), s("Falha no Teste"),
                              s("Falha no Teste Fim a Fim."), s("Falha no Teste Fim a Fim."), s("TESTE FIM A FIM"),
                              s("FALHA no Teste"), 3, QStringLiteral("09000")};
    if (!preparaOutras(op))
        return false;
    try {
        // Carries the XML to the device like a sale, but the answer is just checked against its
        // code and no receipt fields are read from it.
        sRetorno = m_dll->Chama(op.funcao, iSessao, sCodAtiv, sXml);
    } catch (...) {
        CaixasSAT::Ativas().FimEspera();
        m_p.Mensagens().Informacao(op.excecao, kAviso);
        return false;
    }
    return confere(op, {}, {}, false);
}

TFrmComunicaSAT::TDesfechoVenda TFrmComunicaSAT::RecuperaVenda(int iSessaoVenda, const QString& sCodAtiv)
{
    // Settles a sale whose answer was lost without sending it again. It opens no box; the outcome
    // is told by the return value alone, and the result fields change only for Emitida.
    // Desconhecido means the caller still may not assume either way.
    QString r;
    if (EmRede(sCaminhoDLL)) {
        // The manager answers late into the return file of that session.
        const QString ret = arquivoPulvane(sCaminhoDLL, "RETORNOS", iSessaoVenda);
        // No file yet means the manager has not answered, so a later call for the same session may
        // still find it.
        if (!QFileInfo::exists(ret))
            return TDesfechoVenda::Desconhecido;
        bool ok = false;
        r = lerArquivoPulvane(ret, ok);
        // The answer can be read once: after this a further call for the session finds no file and
        // gives Desconhecido.
        QFile::remove(ret);
        if (!ok)
            return TDesfechoVenda::Desconhecido;
    } else {
        if (!m_dll->Carregada() && !m_dll->Carrega(sCaminhoDLL))
            return TDesfechoVenda::Desconhecido;
        if (!m_dll->Tem("ConsultarNumeroSessao"))
            return TDesfechoVenda::Desconhecido;
        try {
            // Two session numbers are in play: a fresh random one for this query and iSessaoVenda,
            // the one being asked about.
            r = m_dll->ChamaNumeroSessao(SessaoAleatoria(), sCodAtiv, iSessaoVenda);
        } catch (...) {
            return TDesfechoVenda::Desconhecido;
        }
    }
    const QString cod = codigoRespostaSAT(r);
    if (cod == QLatin1String("06000")) {
        sRetorno = r;
        // The same fields as in LerRetornoEnviaVenda, so the caller can go on as if the sale had
        // answered in time.
        sXMLRetorno = Codificacao::DeWindows1252(QByteArray::fromBase64(PegaPipe(r, 7).toLatin1()));
        sHoraEmissao = PegaPipe(r, 8);
        sChaveConsulta = PegaPipe(r, 9);
        sTotalCFe = PegaPipe(r, 10);
        return TDesfechoVenda::Emitida;
    }
    // The sale's own refusal, or a session the device never saw.
    if (cod.startsWith(QLatin1String("06")) || cod == QLatin1String("11003"))
        return TDesfechoVenda::NaoEmitida;
    // Everything else stays open, including "0" from an answer without a code, since taking it for
    // a refusal could lead to the sale being issued twice.
    return TDesfechoVenda::Desconhecido;
}

QString TFrmComunicaSAT::ComunicaPulvane(const QStringList& linhas, int iSessao)
{
    IMensagens& msg = m_p.Mensagens();
    CaixasSAT::Ativas().Espera(m_p, s("Comunicando com Pulvane..."));
    const QString pedido = arquivoPulvane(sCaminhoDLL, "SOLICITACOES", iSessao);
    const QString retorno = arquivoPulvane(sCaminhoDLL, "RETORNOS", iSessao);
    // A return file left by an earlier use of the same session number would be taken for the
    // answer to this request. The old request must go too, because QFile::rename does not
    // overwrite an existing file.
    QFile::remove(retorno);
    QFile::remove(pedido);
    {
        QByteArray b;
        for (const QString& l : linhas) {
            Codificacao::AcrescentaWindows1252(b, l);
            b += "\r\n";
        }
        // Written under another name and renamed, so the manager never reads half a request.
        const QString parcial = pedido + QStringLiteral(".tmp");
        QFile f(parcial);
        const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
        // Closed before the rename, so that the bytes are flushed and Windows, which refuses to
        // rename an open file, lets it pass.
        f.close();
        if (!ok || !QFile::rename(parcial, pedido)) {
            QFile::remove(parcial);
            CaixasSAT::Ativas().FimEspera();
            return QStringLiteral("FALHA - Erro ao criar arquivo para o Pulvane");
        }
    }
    const QString kPergunta21 = s("Parece que o Pulvane não está processando sua solicitação. Tentar novamente?");
    CaixasSAT::Ativas().Espera(m_p, QStringLiteral("Aguardando processamento"));
    // The manager removes the request when it takes it, so the file's disappearance is the sign to
    // go on. n counts waits of about a second; after 21 the user is asked, and a yes starts the
    // count again with the same request still in place.
    for (int n = 0;;) {
        espera();
        ++n;
        CaixasSAT::Ativas().Espera(m_p, QStringLiteral("Aguardando process...(%1)").arg(n));
        if (!QFileInfo::exists(pedido)) {
            CaixasSAT::Ativas().Espera(m_p, s("Solicitação enviada..."));
            break;
        }
        if (n >= 21) {
            if (msg.Pergunta(kPergunta21, kPergunta)) {
                n = 0;
                continue;
            }
            // Being able to remove the request shows it was not taken, so this is a definite
            // failure and not a doubtful one. If it is gone by now, the loop ends and the answer
            // is awaited as usual.
            if (QFileInfo::exists(pedido) && QFile::remove(pedido)) {
                CaixasSAT::Ativas().FimEspera();
                return QStringLiteral("FALHA - Arquivo não recebido pelo Pulvane");
            }
            break; // taken meanwhile
        }
    }
    CaixasSAT::Ativas().Espera(m_p, s("Aguardando retorno..."));
    // Same rhythm for the answer, but here giving up cannot withdraw anything: the manager already
    // has the request.
    for (int n = 0;;) {
        espera();
        ++n;
        CaixasSAT::Ativas().Espera(m_p, s("Aguardando retorno...(%1)").arg(n));
        if (QFileInfo::exists(retorno)) {
            CaixasSAT::Ativas().Espera(m_p, QStringLiteral("Retorno recebido..."));
            break;
        }
        if (n >= 21) {
            if (msg.Pergunta(kPergunta21, kPergunta)) {
                n = 0;
                continue;
            }
            break;
        }
    }
    CaixasSAT::Ativas().FimEspera();
    bool ok = false;
    // Read even when the user gave up waiting, as the file may have arrived while the question was
    // open. Missing or unreadable gives kSemRetornoPulvane, which the callers turn into
    // bSemResposta.
    const QString r = lerArquivoPulvane(retorno, ok);
    QFile::remove(retorno);
    return ok ? r : kSemRetornoPulvane;
}

bool TFrmComunicaSAT::LerRetornoEnviaVenda(const QString& sResp, const QString& sXml)
{
    // Serves both roads. On a refusal the box shows the XML that was sent, and the result fields
    // keep their earlier values, so they are to be read only after true.
    if (PegaPipe(sResp, 2) != QLatin1String("06000")) {
        CaixasSAT::Ativas().Retorno(m_p, s("EMISSAO DE CF-e"),
                                   {s("XML DE ENVIO"), sXml, s("FALHA ao EMITIR CF-e"),
                                    s("Código do Retorno: ") + PegaPipe(sResp, 2),
                                    s("Mensagem de Retorno: ") + PegaPipe(sResp, 4)});
        return false;
    }
    // Field 7 is the XML in base64, whose decoded bytes are read as Windows-1252.
    sXMLRetorno = Codificacao::DeWindows1252(QByteArray::fromBase64(PegaPipe(sResp, 7).toLatin1()));
    sHoraEmissao = PegaPipe(sResp, 8);
    sChaveConsulta = PegaPipe(sResp, 9);
    sTotalCFe = PegaPipe(sResp, 10);
    return true;
}

bool TFrmComunicaSAT::LerRetornoCancelar(const QString& sResp)
{
    // Success is "07000" here; an emptied answer or one of the manager's FALHA texts gives "0" and
    // takes the failure path.
    if (PegaPipe(sResp, 2) != QLatin1String("07000")) {
        CaixasSAT::Ativas().Retorno(m_p, s("CANCELAMENTO DE CF-e"),
                                   {s("FALHA ao CANCELAR CF-e"), s("Código do Retorno: ") + PegaPipe(sResp, 2),
                                    s("Mensagem de Retorno: ") + PegaPipe(sResp, 4)});
        return false;
    }
    sXMLRetorno = Codificacao::DeWindows1252(QByteArray::fromBase64(PegaPipe(sResp, 7).toLatin1()));
    sHoraEmissao = PegaPipe(sResp, 8);
    sChaveConsulta = PegaPipe(sResp, 9);
    sTotalCFe = PegaPipe(sResp, 10);
    // Field 12 is read for a cancel only; a sale leaves sQRCode as it was.
    sQRCode = PegaPipe(sResp, 12);
    return true;
}
