#include "books/GeradorSped.h"

#include "core/Codificacao.h"
#include "core/Mensagens.h"

#include <QFile>
#include <QSaveFile>

TGeradorSped::TGeradorSped(const QSqlDatabase& db) : m_db(db) {}

QString AvisoLivroEmDesenvolvimento()
{
    return QStringLiteral("A T E N Ç Ã O !!!\nEssa função ainda está em desevolvimento e pode APRESENTAR FALHAS.\n"
                          "É necessário que você valide rigorosamente as informações carregadas antes de transmiti-las ao governo.\n"
                          "Caso encontre problemas nas informações, entre em contato para que busquemos formas de corrigí-los.\n\n"
                          "A ZAVOR NÃO SE RESPONSABILIZA POR INFORMAÇÕES INCORRETAS ENVIADAS AO GOVERNO.\n"
                          "Contamos com a colaboração de todos para concluir essa função.");
}

void TGeradorSped::AplicaMes(int iMes, QDate& dIni, QDate& dFim)
{
    const int ano = dIni.isValid() ? dIni.year() : QDate::currentDate().year();
    dIni = QDate(ano, iMes, 1);
    dFim = QDate(ano, iMes, dIni.daysInMonth());
}

ValidacoesSped::TResultado TGeradorSped::Valida() const
{
    return ValidacoesSped::Valida(m_db, cfg);
}

QStringList TGeradorSped::Gera(const ValidacoesSped::TResultado& v, QList<LeituraSped::TProblema>& problemas) const
{
    return Sped::Arquivo(LeituraSped::Le(m_db, cfg, v.unidades, v.produtos, problemas, progresso), progresso);
}

bool TGeradorSped::Carregar(IMensagens& msg)
{
    m_bGerado = false;
    m_linhas.clear();
    // A period whose layout the program does not know is refused before anything is read.
    if (const QString sProblema = Sped::ProblemaLayout(cfg); !sProblema.isEmpty()) {
        msg.Erro(sProblema, QStringLiteral("ERRO"));
        return false;
    }
    msg.Aviso(AvisoLivroEmDesenvolvimento(), kAviso);
    if (cfg.sPerfil == QLatin1String("A"))
        msg.Aviso(QStringLiteral("A T E N Ç Ã O !!!\nVocê selecionou o perfil A.\nEsse é o perfil mais completo do SPED, "
                                 "normalmente voltado para industrias. O sistema ZAVOR não possui todas as informações "
                                 "necessárias para gerá-lo completamente.\nO arquivo gerado deve ser complementado "
                                 "manualmente antes de ser entregue."),
                  kAviso);
    if (!msg.Pergunta(QStringLiteral("Deseja carregar as informações do SPED selecionadas?\n"
                                     "Essa operação pode demorar alguns minutos."),
                      kPergunta))
        return false;
    const Sped::TConfigSped cfgRun = cfg;
    const ValidacoesSped::TResultado v = Valida();
    m_problemas = v.problemas;
    if (!v.Ok()) {
        msg.Informacao(QStringLiteral("Existem problemas a serem solucionados antes de carregar as informações do SPED.\n"
                                      "Verifique na aba: ERROS & VALIDAÇÕES."),
                       kInformacao);
        if (!msg.Pergunta(QStringLiteral("ATENÇÃO!!!!\nDeseja ignorar os erros e validações e carregar as informações do SPED.\n"
                                         "A ZAVOR NÃO SE RESPONSABILIZA POR INFORMAÇÕES INCORRETAS ENVIADAS AO GOVERNO."),
                          QStringLiteral("PERGUNTA")))
            return false;
    }
    m_linhas = Gera(v, m_problemas);
    m_cfgGerado = cfgRun;
    m_bGerado = true;
    msg.Informacao(QStringLiteral("Dados do arquivo carregados com sucesso."), kInformacao);
    return true;
}

QByteArray TGeradorSped::Bytes(const QStringList& linhas)
{
    QByteArray r;
    for (const QString& l : linhas) {
        Codificacao::AcrescentaWindows1252(r, l);
        r += "\r\n";
    }
    return r;
}

bool GravaLivro(IMensagens& msg, const QString& sCaminho, const QStringList& linhas)
{
    if (QFile::exists(sCaminho) &&
        !msg.Pergunta(QStringLiteral("Já existe um arquivo com o mesmo nome escolhido, deseja substituí-lo?"), kPergunta))
        return false;
    QSaveFile f(sCaminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(TGeradorSped::Bytes(linhas)) < 0 || !f.commit()) {
        msg.Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(sCaminho), QStringLiteral("ERRO"));
        return false;
    }
    msg.Informacao(QStringLiteral("Arquivo salvo com sucesso."), kInformacao);
    return true;
}

bool TGeradorSped::Salvar(IMensagens& msg, const QString& sCaminho)
{
    return PodeSalvar() && GravaLivro(msg, sCaminho, m_linhas);
}
