#include "online/MalaDireta.h"

#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "ui/Email.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <stdexcept>

namespace {

const QString kMalaSemServidor =
    s("Não foi possível comunicar com seu servidor de e-mail. Vá em ADMINISTRAÇÃO/CADASTRO e reconfigure o SMTP.");

QString malaTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The text between "KEY=" and the marker's "[" (the line break before it kept); empty without it.
QString malaCorpoDoModelo(const QString& arquivo, const QString& chave, const QString& marcador)
{
    const qsizetype i = arquivo.indexOf(chave + QLatin1Char('='));
    const qsizetype f = arquivo.indexOf(marcador);
    if (i < 0 || f < 0)
        return {};
    const qsizetype ini = i + chave.size() + 1;
    const qsizetype fim = f - 1; // the character before "/TEXTO" is the marker's "["
    return fim > ini ? arquivo.mid(ini, fim - ini) : QString();
}

// One value of an INI file as the template writer left it: the first "key=" line of the section.
QString malaValorIni(const QStringList& linhas, const QString& secao, const QString& chave)
{
    bool dentro = false;
    for (const QString& l : linhas) {
        const QString t = l.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            dentro = t.mid(1, t.size() - 2).compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (dentro && t.startsWith(chave + QLatin1Char('='), Qt::CaseInsensitive))
            return t.mid(chave.size() + 1);
    }
    return {};
}

} // namespace

TMalaDireta::TMalaDireta(TDMPrincipal& principal, bool bFornecedores) : bFornec(bFornecedores), m_p(principal)
{
    sHtml = HtmlInicial(false);
}

QString TMalaDireta::condicaoFornec() const
{
    return bFornec ? QStringLiteral(" AND CM_FORNEC = 'S'") : QStringLiteral(" AND COALESCE(CM_FORNEC, 'N') <> 'S'");
}

QString TMalaDireta::HtmlInicial(bool bFornecedores)
{
    return QStringLiteral("<html>\r\n  <body>\r\n    <center>\r\n") + QString(bFornecedores ? 13 : 0, QLatin1Char(' '))
           + QStringLiteral("\r\n    </center>\r\n  </body>\r\n</html>");
}

QString TMalaDireta::TextoAnexo(const TAnexo& a)
{
    return a.nome + QStringLiteral(" <img src=\"cid:%1\">").arg(a.iContentId);
}

bool TMalaDireta::Anexa(const QString& sCaminho)
{
    if (!QFileInfo::exists(sCaminho)) {
        m_p.Mensagens().Aviso(s("Não foi possivel encontrar o arquivo:") + sCaminho + s(" . O anexo não foi incluido na mensagem."),
                              kAviso);
        return false;
    }
    anexos.append({QFileInfo(sCaminho).fileName(), sCaminho, kBaseContentId + iIdGeral});
    ++iIdGeral;
    return true;
}

// ---- recipients ---------------------------------------------------------------------------------

bool TMalaDireta::EmailValido(const QString& sEmail)
{
    const qsizetype a = sEmail.indexOf(QLatin1Char('@'));
    if (a < 0)
        return false;
    const QString antes = sEmail.left(a), depois = sEmail.mid(a + 1);
    return !antes.trimmed().isEmpty() && !depois.trimmed().isEmpty() && depois.contains(QLatin1Char('.'));
}

void TMalaDireta::AdicionaEmail(const QString& sEmail)
{
    const QString e = sEmail.trimmed();
    auto it = std::upper_bound(emails.begin(), emails.end(), e,
                               [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
    emails.insert(it, e);
}

int TMalaDireta::FiltraClientes(TFiltroCli filtro, int iMes, int iGrupo)
{
    if (filtro == TFiltroCli::Nenhum)
        return int(emails.size());
    emails.clear();
    QString sql = QStringLiteral("SELECT CM_MAIL_CLI, CM_MAIL2_CLI FROM TAB_CAD_CLI WHERE (COALESCE(CM_MAIL_CLI, 'nulo') <> 'nulo' "
                                 "OR COALESCE(CM_MAIL2_CLI, 'nulo') <> 'nulo')");
    QVariantList v;
    const QDate hoje = m_p.DataServidor();
    switch (filtro) {
    case TFiltroCli::Ativos:
        sql += QStringLiteral(" AND CM_ATI_VO IS NOT NULL AND CM_ATI_VO <> 'False'");
        break;
    case TFiltroCli::Inativos:
        sql += QStringLiteral(" AND (CM_ATI_VO IS NULL OR CM_ATI_VO = 'False')");
        break;
    case TFiltroCli::AniversariantesDia:
        sql += QStringLiteral(" AND EXTRACT(MONTH FROM CM_DAT_NAS) = ? AND EXTRACT(DAY FROM CM_DAT_NAS) = ?");
        v << hoje.month() << hoje.day();
        break;
    case TFiltroCli::AniversariantesMes:
        sql += QStringLiteral(" AND EXTRACT(MONTH FROM CM_DAT_NAS) = ?");
        v << (iMes >= 1 && iMes <= 12 ? iMes : hoje.month());
        break;
    default:
        break;
    }
    if (iGrupo >= 0) {
        sql += QStringLiteral(" AND CM_COD_GRP = ?");
        v << iGrupo;
    }
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql + QStringLiteral(" ORDER BY CM_COD_CLI"), v);
    bool algum = false;
    while (q.next()) {
        algum = true;
        for (int c = 0; c < 2; ++c) {
            const QString e = malaTexto(q.value(c)).trimmed();
            if (!e.isEmpty() && EmailValido(e))
                AdicionaEmail(e);
        }
    }
    if (!algum)
        m_p.Mensagens().Aviso(s("Nenhum Cliente selecionado (necessário e-mail preenchido no cadastro)."), kAviso);
    return int(emails.size());
}

int TMalaDireta::FiltraFornecedores(int iRamo)
{
    emails.clear();
    QString sql = QStringLiteral("SELECT CM_MAIL_FOR FROM TAB_CAD_FOR WHERE COALESCE(CM_MAIL_FOR, 'nulo') <> 'nulo'");
    QVariantList v;
    if (iRamo >= 0) {
        sql += QStringLiteral(" AND CM_COD_RMO = ?");
        v << iRamo;
    }
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql + QStringLiteral(" ORDER BY CM_COD_FOR"), v);
    bool algum = false;
    while (q.next()) {
        algum = true;
        const QString e = malaTexto(q.value(0)).trimmed();
        if (!e.isEmpty() && EmailValido(e))
            AdicionaEmail(e);
    }
    if (!algum)
        m_p.Mensagens().Aviso(s("Nenhum Fornecedor selecionado (necessário e-mail preenchido no cadastro)."), kAviso);
    return int(emails.size());
}

// ---- the run ------------------------------------------------------------------------------------

bool TMalaDireta::ConfereInicio(QString& sQtd, QString& sSeg, QString& sPagina)
{
    IMensagens& msg = m_p.Mensagens();
    sPagina.clear();
    if (emails.isEmpty()) {
        msg.Aviso(s("Nenhum e-mail selecionado.\rSelecione ao menos um e-mail antes de continuar."), kAviso);
        sPagina = s("DESTINATÁRIOS");
        return false;
    }
    bEnviarTexto = !sTexto.trimmed().isEmpty();
    if (sHtml.trimmed().isEmpty())
        bEnviarHtml = false;
    if (sAssunto.trimmed().isEmpty()) {
        msg.Aviso(s("Selecione o ASSUNTO do E-mail antes de continuar"), kAviso);
        sPagina = s("MENSAGEM");
        return false;
    }
    if (!bEnviarTexto && !bEnviarHtml) {
        if (anexos.isEmpty()) {
            msg.Aviso(s("Necessário informar algum TEXTO, HTML ou ANEXO para continuar."), kAviso);
            sPagina = s("MENSAGEM");
            return false;
        }
        if (!msg.Pergunta(s("Não há nenhum TEXTO ou HTML preenchido.\rSomente os anexos serão enviados.\rDeseja continuar?"),
                          kPergunta))
            return false;
    }
    bool ok = false;
    if (sQtd.trimmed().isEmpty())
        sQtd = QStringLiteral("50");
    iQtd = sQtd.trimmed().toInt(&ok);
    if (!ok) {
        msg.Aviso(s("Quantidade de e-mails a serem enviadas por intervalo, invalida."), kAviso);
        return false;
    }
    if (sSeg.trimmed().isEmpty())
        sSeg = QStringLiteral("60");
    iSeg = sSeg.trimmed().toInt(&ok);
    if (!ok) {
        msg.Aviso(s("Minutos de intervalo entre envio de e-mails, invalido."), kAviso);
        return false;
    }
    // a missing attachment stops the run before its first message, naming the file
    for (const TAnexo& a : std::as_const(anexos))
        if (!a.caminho.trimmed().isEmpty() && !QFileInfo(a.caminho).isReadable()) {
            msg.Aviso(s("Não foi possivel encontrar o arquivo: (") + a.caminho + s(" ). O envio não foi iniciado."), kAviso);
            sPagina = s("MENSAGEM");
            return false;
        }
    return true;
}

int TMalaDireta::Enfileira()
{
    if (!bNaoEnviados || iCodGeral <= 0)
        iCodGeral = m_p.Generator(bFornec ? QStringLiteral("GEN_MALA_DIR_FOR") : QStringLiteral("GEN_MALA_DIR_CLI"));
    const QVariant cod = Sql::Primeiro(m_p.DBAUTO(),
                                       QStringLiteral("SELECT FIRST 1 CM_COD_ASSUNTO FROM TAB_ASSUNTO WHERE CM_DES_ASSUNTO = ?"),
                                       {sAssunto});
    const int iCodAssunto = cod.isValid() && !cod.isNull() ? cod.toInt() : 0;
    // a resumed run already holds its addresses: only those it lacks are queued
    QSet<QString> jaNaExecucao;
    if (bNaoEnviados) {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_PARA_MAIL FROM TAB_ENV_MALA_DIR WHERE CM_COD_GERAL_ENV = ?")
                                        + condicaoFornec(),
                                    {iCodGeral});
        while (q.next())
            jaNaExecucao.insert(malaTexto(q.value(0)).trimmed().toLower());
    }
    const QDate data = m_p.DataServidor();
    const QTime hora = m_p.HoraServidor().time();
    int n = 0;
    TUnitOfWork uow(m_p.DBAUTO());
    for (const QString& e : std::as_const(emails)) {
        if (jaNaExecucao.contains(e.trimmed().toLower()))
            continue;
        jaNaExecucao.insert(e.trimmed().toLower());
        const int chave = m_p.InsereIncrementa(
            QStringLiteral("TAB_ENV_MALA_DIR"), QStringLiteral("CM_COD_ENV"),
            QStringLiteral("INSERT INTO TAB_ENV_MALA_DIR (CM_COD_ENV, CM_PARA_MAIL, CM_ASSUNTO, CM_COD_ASSUNTO, CM_MSG_TEXTO, "
                           "CM_MSG_HTML, CM_DATA, CM_HORA, CM_COD_GERAL_ENV, CM_STA_TUS, CM_FORNEC) VALUES (:CHAVE, :PARA, :ASS, "
                           ":CASS, :TXT, :HTML, :DATA, :HORA, :GERAL, 'AGUARDANDO', :FOR)"),
            {{QStringLiteral("PARA"), e.trimmed().left(255)},
             {QStringLiteral("ASS"), sAssunto.left(150)},
             {QStringLiteral("CASS"), iCodAssunto},
             {QStringLiteral("TXT"), sTexto},
             {QStringLiteral("HTML"), sHtml},
             {QStringLiteral("DATA"), data},
             {QStringLiteral("HORA"), hora},
             {QStringLiteral("GERAL"), iCodGeral},
             {QStringLiteral("FOR"), bFornec ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString))}});
        if (chave <= 0)
            throw std::runtime_error("fila");
        ++n;
    }
    uow.Confirma();
    return n;
}

int TMalaDireta::Enviando()
{
    return Sql::Primeiro(m_p.DBAUTO(),
                         QStringLiteral("SELECT COUNT(*) FROM TAB_ENV_MALA_DIR WHERE CM_COD_GERAL_ENV = ? AND CM_STA_TUS = "
                                        "'ENVIANDO'")
                             + condicaoFornec(),
                         {iCodGeral})
        .toInt();
}

QList<TMalaDireta::TLinha> TMalaDireta::LinhasDaExecucao()
{
    QList<TLinha> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_ENV, CM_PARA_MAIL, CM_STA_TUS FROM TAB_ENV_MALA_DIR WHERE "
                                               "CM_COD_GERAL_ENV = ?")
                                    + condicaoFornec() + QStringLiteral(" ORDER BY CM_COD_ENV"),
                                {iCodGeral});
    while (q.next())
        r.append({q.value(0).toInt(), malaTexto(q.value(1)), malaTexto(q.value(2))});
    return r;
}

TMalaDireta::TResultado TMalaDireta::Executa(const std::function<void(int, int, const QString&)>& progresso,
                                             const std::function<void(int)>& esperaMinuto,
                                             const std::function<bool()>& cancelado, bool bReenviaEnviando)
{
    TResultado r;
    TEmail& email = TEmail::De(m_p);
    TContaSmtp conta;
    QString sNome;
    // The built-in user has no register row with an account of his own (a new installation runs
    // as him): he sends with the installation's default account.
    const bool bSistema = m_p.UsuarioSistema();
    if (!email.ContaDoEnvio(bSistema ? kContaEmailPadrao : kContaEmailUsuario, conta, sNome)) {
        r.bInterrompido = true;
        r.sMotivo = bSistema ? s("A conta de e-mail padrão não está configurada: cadastre-a em Configurações de e-mail "
                                 "(e-mail padrão). O envio foi interrompido e poderá ser retomado.")
                             : s("A conta de e-mail não está configurada. O envio foi interrompido e poderá ser retomado.");
        return r;
    }
    TEmail::TMensagemMala m;
    m.sAssunto = sAssunto;
    m.sTexto = sTexto;
    m.sHtml = sHtml;
    m.bTexto = bEnviarTexto && !sTexto.trimmed().isEmpty();
    m.bHtml = bEnviarHtml && !sHtml.trimmed().isEmpty();
    for (const TAnexo& a : std::as_const(anexos))
        if (!a.caminho.trimmed().isEmpty())
            m.anexos.append({a.caminho, a.iContentId});

    QString estados = QStringLiteral("'AGUARDANDO', 'FALHA'");
    if (bReenviaEnviando)
        estados += QStringLiteral(", 'ENVIANDO'");
    QList<TLinha> fila;
    {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_COD_ENV, CM_PARA_MAIL, CM_STA_TUS FROM TAB_ENV_MALA_DIR WHERE "
                                                   "CM_COD_GERAL_ENV = ? AND CM_STA_TUS IN (")
                                        + estados + QStringLiteral(")") + condicaoFornec() + QStringLiteral(" ORDER BY CM_COD_ENV"),
                                    {iCodGeral});
        while (q.next())
            fila.append({q.value(0).toInt(), malaTexto(q.value(1)), malaTexto(q.value(2))});
    }
    const int total = int(fila.size());
    int iEmails = 0;
    int feitos = 0;
    // A row's outcome is committed together with the claim of the next one: one commit per
    // message, and the outcome of the last is committed when the pass ends, however it ends.
    int iPendente = 0;
    QString sPendente;
    const auto gravaPendente = [&] {
        if (iPendente > 0)
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_ENV_MALA_DIR SET CM_STA_TUS = ? WHERE CM_COD_ENV = ?"),
                          {sPendente, iPendente});
        iPendente = 0;
    };
    for (const TLinha& l : std::as_const(fila)) {
        if (cancelado && cancelado()) {
            r.bCancelado = true;
            break;
        }
        if (iEmails >= iQtd) {
            iEmails = 0;
            gravaPendente();
            for (int resta = iSeg; resta > 0; --resta)
                if (esperaMinuto)
                    esperaMinuto(resta);
        }
        bool tomada = false;
        {
            TUnitOfWork uow(m_p.DBAUTO());
            gravaPendente();
            // the row is taken only as it was read: another station resuming the run skips it
            QSqlQuery toma = Sql::Consulta(m_p.DBAUTO(),
                                           QStringLiteral("UPDATE TAB_ENV_MALA_DIR SET CM_STA_TUS = 'ENVIANDO' WHERE CM_COD_ENV = "
                                                          "? AND CM_STA_TUS = ?"),
                                           {l.iCodigo, l.sStatus});
            tomada = toma.numRowsAffected() == 1;
            uow.Confirma();
        }
        if (!tomada)
            continue;
        QString erro;
        bool doEndereco = false;
        const bool ok = email.EnviaMalaDireta(conta, sNome, l.sPara, m, erro, doEndereco);
        ++iEmails;
        ++feitos;
        if (!ok && !doEndereco) {
            // the server stopped serving: this row was not sent and waits with the rest
            iPendente = l.iCodigo;
            sPendente = l.sStatus == QLatin1String("ENVIANDO") ? QStringLiteral("AGUARDANDO") : l.sStatus;
            r.bInterrompido = true;
            r.sMotivo = email.bSemTlsRecusado ? erro + s(" O envio foi interrompido e poderá ser retomado.") : kMalaSemServidor;
            r.bSemTls = email.bSemTlsRecusado;
            r.sSmtp = conta.sSmtp;
            r.iPorta = conta.iPorta;
            break;
        }
        iPendente = l.iCodigo;
        sPendente = ok ? QStringLiteral("OK") : QStringLiteral("FALHA");
        ok ? ++r.iOK : ++r.iFalhas;
        if (progresso)
            progresso(feitos, total, s("Enviando e-mails..."));
    }
    gravaPendente();
    conta.sSenha.fill(QLatin1Char('\0'));
    return r;
}

// ---- unsent rows --------------------------------------------------------------------------------

QList<TMalaDireta::TNaoEnviado> TMalaDireta::NaoEnviados(const QDate& data, const QString& sAssuntoFiltro)
{
    QString sql = QStringLiteral("SELECT CM_COD_GERAL_ENV, CM_ASSUNTO, CM_PARA_MAIL, CM_DATA, CM_HORA FROM TAB_ENV_MALA_DIR "
                                 "WHERE CM_STA_TUS IN ('AGUARDANDO', 'FALHA', 'ENVIANDO')")
                  + condicaoFornec();
    QVariantList v;
    if (data.isValid()) {
        sql += QStringLiteral(" AND CM_DATA = ?");
        v << data;
    }
    if (!sAssuntoFiltro.isEmpty() && sAssuntoFiltro != QLatin1String("TODAS")) {
        sql += QStringLiteral(" AND CM_ASSUNTO = ?");
        v << sAssuntoFiltro;
    }
    QList<TNaoEnviado> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql + QStringLiteral(" ORDER BY CM_COD_ENV"), v);
    while (q.next())
        r.append({q.value(0).toInt(), malaTexto(q.value(1)), malaTexto(q.value(2)), q.value(3).toDate(), q.value(4).toTime()});
    return r;
}

bool TMalaDireta::Carrega(int iCodGeralEscolhido)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_PARA_MAIL, CM_MSG_TEXTO, CM_MSG_HTML, CM_ASSUNTO FROM TAB_ENV_MALA_DIR "
                                               "WHERE CM_COD_GERAL_ENV = ? AND CM_STA_TUS IN ('AGUARDANDO', 'FALHA', 'ENVIANDO')")
                                    + condicaoFornec() + QStringLiteral(" ORDER BY CM_COD_ENV"),
                                {iCodGeralEscolhido});
    QStringList lista;
    bool algum = false;
    while (q.next()) {
        algum = true;
        lista << malaTexto(q.value(0)).trimmed();
        sTexto = malaTexto(q.value(1));
        sHtml = malaTexto(q.value(2));
        sAssunto = malaTexto(q.value(3));
    }
    if (!algum)
        return false;
    emails.clear();
    for (const QString& e : std::as_const(lista))
        AdicionaEmail(e);
    iCodGeral = iCodGeralEscolhido;
    bNaoEnviados = true;
    return true;
}

QString TMalaDireta::PerguntaExclusao(const QDate& data)
{
    return s("Deseja excluir os e-mails não enviados (AGUARDANDO, ENVIANDO e FALHA) cadastrados em %1?")
        .arg(data.toString(QStringLiteral("dd/MM/yyyy")));
}

int TMalaDireta::ExcluiNaoEnviados(const QDate& data)
{
    TUnitOfWork uow(m_p.DBAUTO());
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("DELETE FROM TAB_ENV_MALA_DIR WHERE CM_STA_TUS IN ('AGUARDANDO', 'FALHA', "
                                               "'ENVIANDO') AND CM_DATA = ?")
                                    + condicaoFornec(),
                                {data});
    const int n = q.numRowsAffected();
    uow.Confirma();
    return n;
}

// ---- templates ----------------------------------------------------------------------------------

QString TMalaDireta::PastaModelos() { return Instalacao::Arquivo(QStringLiteral("Modelos")); }

QStringList TMalaDireta::Modelos()
{
    QDir().mkpath(PastaModelos());
    QStringList r;
    for (const QString& f : QDir(PastaModelos()).entryList(QDir::Files, QDir::Name))
        if (f.contains(QLatin1String(".ini")) || f.contains(QLatin1String(".txt")))
            r << f;
    return r;
}

bool TMalaDireta::NomeModeloValido(const QString& sNome)
{
    return !sNome.trimmed().isEmpty() && !sNome.contains(QLatin1Char('/')) && !sNome.contains(QLatin1Char('\\'))
           && !sNome.contains(QLatin1String("..")) && !sNome.contains(QLatin1Char(':'));
}

bool TMalaDireta::SalvaModelo(const QString& sNome)
{
    IMensagens& msg = m_p.Mensagens();
    if (sNome.trimmed().isEmpty()) {
        msg.Aviso(s("Não foi definido um nome de modelo."), s("AVISO"));
        return false;
    }
    if (!NomeModeloValido(sNome)) {
        msg.Aviso(s("O nome do modelo não pode conter \"/\", \"\\\", \":\" nem \"..\"."), s("AVISO"));
        return false;
    }
    if (!QDir(PastaModelos()).exists()) {
        msg.Aviso(QDir().mkpath(PastaModelos()) ? s("Diretorio criado. Tente novamente.") : s("Diretorio não foi criado."),
                  s("AVISO"));
        return false;
    }
    // the file is written whole (an older template of that name loses its extra attachments)
    QString t;
    t += QStringLiteral("[CONFIGURA]\r\nASSUNTO=") + sNome + QStringLiteral("\r\n");
    t += QStringLiteral("[HTML]\r\nHTMLMEMO=") + sHtml + QStringLiteral("\r[/HTML]\r\n");
    t += QStringLiteral("[TEXTO]\r\nTEXTOMEMO=") + sTexto + QStringLiteral("\r[/TEXTO]\r\n");
    for (int i = 0; i < anexos.size(); ++i)
        t += QStringLiteral("[ANEXO%1]\r\nCAMINHO=%2\r\nCONTENTID=%3\r\n").arg(i).arg(anexos[i].caminho).arg(anexos[i].iContentId);
    const QString caminho = QDir(PastaModelos()).filePath(sNome + QStringLiteral(".ini"));
    const QString temporario = caminho + QStringLiteral(".tmp");
    QFile f(temporario);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Codificacao::ParaWindows1252(t)) >= 0;
    f.close();
    if (ok) {
        QFile::remove(caminho);
        ok = QFile::rename(temporario, caminho);
    }
    if (ok)
        msg.Aviso(s("Modelo salvo com sucesso!"), kAviso);
    else
        msg.Aviso(s("Não foi possível salvar o modelo.\rTente novamente."), kAviso);
    return ok;
}

bool TMalaDireta::UsaModelo(const QString& sArquivo)
{
    if (sArquivo.isEmpty() || sArquivo.contains(QLatin1Char('/')) || sArquivo.contains(QLatin1Char('\\'))
        || sArquivo.contains(QLatin1String("..")))
        return false;
    QFile f(QDir(PastaModelos()).filePath(sArquivo));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString todo = Codificacao::DeWindows1252(f.readAll());
    if (sArquivo.contains(QLatin1String(".ini"))) {
        todo.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringList linhas = todo.split(QLatin1Char('\n'));
        const QString junto = linhas.join(QStringLiteral("\r\n"));
        sAssunto = malaValorIni(linhas, QStringLiteral("CONFIGURA"), QStringLiteral("ASSUNTO"));
        sTexto = malaCorpoDoModelo(junto, QStringLiteral("TEXTOMEMO"), QStringLiteral("/TEXTO"));
        sHtml = malaCorpoDoModelo(junto, QStringLiteral("HTMLMEMO"), QStringLiteral("/HTML"));
        anexos.clear();
        for (int i = 0;; ++i) {
            const QString secao = QStringLiteral("ANEXO%1").arg(i);
            const QString caminho = malaValorIni(linhas, secao, QStringLiteral("CAMINHO"));
            if (caminho.trimmed().isEmpty())
                break;
            if (!QFileInfo::exists(caminho)) {
                m_p.Mensagens().Aviso(s("Não foi possivel encontrar o arquivo: (") + caminho
                                          + s(" ). O anexo não foi incluido na mensagem."),
                                      kAviso);
                continue;
            }
            anexos.append({QFileInfo(caminho).fileName(), caminho,
                           malaValorIni(linhas, secao, QStringLiteral("CONTENTID")).toInt()});
        }
        return true;
    }
    if (sArquivo.contains(QLatin1String(".txt"))) {
        sTexto = todo;
        sHtml.clear();
        anexos.clear();
        return true;
    }
    return false;
}
