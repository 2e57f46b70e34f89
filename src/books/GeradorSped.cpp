#include "books/GeradorSped.h"

#include "core/Calendario.h"
#include "core/Codificacao.h"
#include "core/Mensagens.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <optional>

TGeradorSped::TGeradorSped(const QSqlDatabase& db) : m_db(db) {}

QString AvisoLivroEmDesenvolvimento()
{
    return QStringLiteral("A T E N Ç Ã O !!!\nEssa função ainda está em desevolvimento e pode APRESENTAR FALHAS.\n"
                          "É necessário que você valide rigorosamente as informações carregadas antes de transmiti-las ao governo.\n"
                          "Caso encontre problemas nas informações, entre em contato para que busquemos formas de corrigí-los.\n\n"
                          "A ZAVOR NÃO SE RESPONSABILIZA POR INFORMAÇÕES INCORRETAS ENVIADAS AO GOVERNO.\n"
                          "Contamos com a colaboração de todos para concluir essa função.");
}

QString NomeArquivoLivro(const QString& sLivro, const QString& sCnpj, const QDate& dIni)
{
    QStringList partes{sLivro};
    if (!sCnpj.trimmed().isEmpty())
        partes << sCnpj.trimmed();
    if (dIni.isValid())
        partes << dIni.toString(QStringLiteral("yyyyMM"));
    return partes.join(QLatin1Char('_')) + QStringLiteral(".txt");
}

QString ProblemaPeriodoLivro(const QDate& dIni, const QDate& dFim, int iPrimeiroAno)
{
    const auto texto = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    if (!dIni.isValid() || !dFim.isValid())
        return QStringLiteral("Informe as datas inicial e final do período.");
    for (const QDate& d : {dIni, dFim})
        if (d.year() < iPrimeiroAno)
            return QStringLiteral("A data %1 não é válida para o período: o arquivo existe a partir de %2. "
                                  "Informe as datas do mês a gerar.")
                .arg(texto(d))
                .arg(iPrimeiroAno);
    if (dIni > dFim)
        return QStringLiteral("A data inicial (%1) é posterior à data final (%2). Corrija o período.")
            .arg(texto(dIni), texto(dFim));
    if (dIni.year() != dFim.year() || dIni.month() != dFim.month())
        return QStringLiteral("O período de %1 a %2 passa de um mês para outro: o arquivo é de um único mês.")
            .arg(texto(dIni), texto(dFim));
    return QString();
}

QString ProblemaPeriodoFuturo(const QDate& dIni, const QDate& dHoje)
{
    if (!dIni.isValid() || !dHoje.isValid() || dIni <= dHoje)
        return QString();
    return QStringLiteral("O período de %1 ainda não começou (hoje é %2): o arquivo é de um mês já iniciado, com os seus "
                          "documentos. Informe o mês a gerar.")
        .arg(dIni.toString(QStringLiteral("MM/yyyy")), dHoje.toString(QStringLiteral("dd/MM/yyyy")));
}

namespace {
// The documents named one a line, the first fifteen.
QString listaDocumentosLivro(const QStringList& documentos)
{
    constexpr int kMostrados = 15;
    QStringList nomes;
    for (const QString& d : documentos.mid(0, kMostrados))
        nomes << QStringLiteral(" - ") + d;
    if (documentos.size() > kMostrados)
        nomes << QStringLiteral(" - e mais %1 documento(s)").arg(documentos.size() - kMostrados);
    return nomes.join(QLatin1Char('\n'));
}
} // namespace

bool AceitaLivroSemDocumentos(IMensagens& msg, const QStringList& documentos, const QString& sLivro, bool bPendentes)
{
    if (documentos.isEmpty())
        return true;
    const QString sPorque = bPendentes ? QStringLiteral("Estes documentos do período estão pendentes na Receita (sem autorização), "
                                                        "e ficaram fora do arquivo do %1:")
                                       : QStringLiteral("O XML guardado destes documentos não pôde ser lido, e eles ficaram fora do "
                                                        "arquivo do %1:");
    return msg.Pergunta(QStringLiteral("ATENÇÃO!!!!\n") + sPorque.arg(sLivro)
                            + QStringLiteral("\n%1\nO arquivo sem eles está incompleto e não deve ser entregue assim.\n"
                                             "Deseja gerar o arquivo mesmo sem esses documentos?")
                                  .arg(listaDocumentosLivro(documentos)),
                        QStringLiteral("PERGUNTA"));
}

void AvisaLivroCarregado(IMensagens& msg, const QStringList& documentosFora, const QStringList& pendentes, qsizetype iApontados)
{
    // What the run listed (a product left out of the inventory, a record not written) is no success.
    if (documentosFora.isEmpty() && pendentes.isEmpty() && iApontados > 0)
        msg.Informacao(QStringLiteral("Dados do arquivo carregados, com %1 apontamento(s) do que o arquivo deixou de fora ou "
                                      "pede conferência.\nVerifique na aba: ERROS & VALIDAÇÕES.")
                           .arg(iApontados),
                       kInformacao);
    else if (documentosFora.isEmpty() && pendentes.isEmpty())
        msg.Informacao(QStringLiteral("Dados do arquivo carregados com sucesso."), kInformacao);
    else if (pendentes.isEmpty())
        msg.Informacao(QStringLiteral("Dados do arquivo carregados SEM os documentos cujo XML não pôde ser lido.\n"
                                      "Verifique na aba: ERROS & VALIDAÇÕES."),
                       kInformacao);
    else
        msg.Informacao(QStringLiteral("Dados do arquivo carregados SEM os documentos pendentes do período:\n%1\n%2"
                                      "Resolva-os e carregue as informações novamente antes de entregar o arquivo.\n"
                                      "Verifique na aba: ERROS & VALIDAÇÕES.")
                           .arg(listaDocumentosLivro(pendentes),
                                documentosFora.isEmpty() ? QString()
                                                         : QStringLiteral("Ficaram fora também os documentos cujo XML não pôde "
                                                                          "ser lido.\n")),
                       kInformacao);
}

void TGeradorSped::AplicaMes(int iMes, QDate& dIni, QDate& dFim)
{
    const int ano = dIni.isValid() ? dIni.year() : QDate::currentDate().year();
    dIni = QDate(ano, iMes, 1);
    dFim = QDate(ano, iMes, dIni.daysInMonth());
}

QDate TGeradorSped::diaDeHoje() const
{
    return hoje.isValid() ? hoje : QDate::currentDate();
}

ValidacoesSped::TResultado TGeradorSped::Valida() const
{
    return ValidacoesSped::Valida(m_db, cfg);
}

QStringList TGeradorSped::Gera(const ValidacoesSped::TResultado& v, QList<LeituraSped::TProblema>& problemas) const
{
    QString sProblema = ProblemaPeriodoLivro(cfg.dIni, cfg.dFim, kPrimeiroAno);
    if (sProblema.isEmpty())
        sProblema = ProblemaPeriodoFuturo(cfg.dIni, diaDeHoje());
    if (!sProblema.isEmpty()) {
        problemas << LeituraSped::TProblema{QStringLiteral("PERÍODO"), QStringLiteral("De / Até"), sProblema};
        return {};
    }
    return Sped::Arquivo(LeituraSped::Le(m_db, cfg, v.unidades, v.produtos, problemas, progresso), progresso);
}

namespace {
// The profile without items leaves the received documents' lines out: told in the run's list, so
// the accountant who needs them knows to choose profile A or B.
std::optional<LeituraSped::TProblema> ItensNaoGerados(const Sped::TConfigSped& cfg, const QStringList& linhas)
{
    if (cfg.PerfilComItens())
        return std::nullopt;
    int iRecebidos = 0;
    for (const QString& l : linhas)
        if (Sped::RegistroDe(l) == QLatin1String("C100") && l.section(QLatin1Char('|'), 3, 3) == QLatin1String("1")
            && !l.section(QLatin1Char('|'), 12, 12).isEmpty())
            ++iRecebidos;
    if (iRecebidos == 0)
        return std::nullopt;
    return LeituraSped::TProblema{QStringLiteral("C170"), QStringLiteral("Perfil"),
                                  QStringLiteral("No perfil %1 os itens (registro C170) de %2 documento(s) recebido(s) não são "
                                                 "gerados; para gerá-los escolha o perfil A ou B.")
                                      .arg(cfg.sPerfil)
                                      .arg(iRecebidos)};
}

// Block B holds the ISS of the Distrito Federal's taxpayers, which the program does not book: a
// shop of the DF is told its block goes out without movement.
std::optional<LeituraSped::TProblema> BlocoBSemIss(const QStringList& linhas)
{
    const bool bDF = !linhas.isEmpty() && Sped::RegistroDe(linhas.first()) == QLatin1String("0000")
                     && linhas.first().section(QLatin1Char('|'), 9, 9) == QLatin1String("DF");
    const bool bBlocoB = std::any_of(linhas.cbegin(), linhas.cend(),
                                     [](const QString& l) { return Sped::RegistroDe(l) == QLatin1String("B001"); });
    if (!bDF || !bBlocoB)
        return std::nullopt;
    return LeituraSped::TProblema{QStringLiteral("B001"), QStringLiteral("ISS"),
                                  QStringLiteral("O bloco B (ISS do Distrito Federal) é gerado sem movimento (IND_MOV 1): "
                                                 "o ISS do período não é escriturado pelo sistema; informe-o no programa da "
                                                 "Receita antes de entregar o arquivo.")};
}

// The items of an inventory whose H020 would go out without the ICMS situation, which the
// authority's program requires: their codes, in order.
QStringList ItensH020SemCst(const QStringList& linhas)
{
    QStringList r;
    QString sItem;
    for (const QString& l : linhas) {
        const QString reg = Sped::RegistroDe(l);
        if (reg == QLatin1String("H010"))
            sItem = l.section(QLatin1Char('|'), 2, 2);
        else if (reg == QLatin1String("H020") && l.section(QLatin1Char('|'), 2, 2).isEmpty())
            r << sItem;
    }
    return r;
}
} // namespace

bool TGeradorSped::Carregar(IMensagens& msg)
{
    m_bGerado = false;
    m_linhas.clear();
    m_problemas.clear();
    // A period that is no book's, or whose layout the program does not know, is refused before
    // anything is read.
    if (const QString sProblema = ProblemaPeriodoLivro(cfg.dIni, cfg.dFim, kPrimeiroAno); !sProblema.isEmpty()) {
        msg.Aviso(sProblema, kAviso);
        return false;
    }
    // The shop's amendments as every station left them; a row of them the book's rules cannot use
    // is told here, where it matters, and the program's dates hold for it.
    Calendario::AvisaProblemas(msg, Sped::RegrasDoCalendario(), QStringLiteral("o SPED Fiscal"));
    if (const QString sProblema = Sped::ProblemaLayout(cfg); !sProblema.isEmpty()) {
        msg.Erro(sProblema, QStringLiteral("ERRO"));
        return false;
    }
    if (const QString sProblema = ProblemaPeriodoFuturo(cfg.dIni, diaDeHoje()); !sProblema.isEmpty()) {
        msg.Aviso(sProblema, kAviso);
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
    const qsizetype iAntes = m_problemas.size();
    QStringList linhas = Gera(v, m_problemas);
    // Documents left out are no success: the file is the user's only on an explicit Yes.
    const QStringList fora = LeituraSped::DocumentosIlegiveis(m_problemas.mid(iAntes));
    const QStringList pendentes = LeituraSped::DocumentosPendentes(m_problemas.mid(iAntes));
    if (!AceitaLivroSemDocumentos(msg, fora, QStringLiteral("SPED"))
        || !AceitaLivroSemDocumentos(msg, pendentes, QStringLiteral("SPED"), true))
        return false;
    // Going past the listed problems cannot make an H020 without its situation: the file would be
    // refused, so it is not made.
    if (const QStringList semCst = ItensH020SemCst(linhas); !semCst.isEmpty()) {
        for (const QString& sItem : semCst)
            m_problemas << LeituraSped::TProblema{QStringLiteral("H020"), QStringLiteral("CST_ICMS"),
                                                  QStringLiteral("O produto %1 não tem a situação tributária do ICMS que o "
                                                                 "motivo do inventário pede (registro H020).")
                                                      .arg(sItem)};
        msg.Aviso(QStringLiteral("O arquivo do SPED não foi gerado: o motivo do inventário pede a situação tributária do "
                                 "ICMS de cada item (registro H020), e %1 produto(s) não a têm no cadastro de tributos.\n"
                                 "Verifique na aba: ERROS & VALIDAÇÕES.")
                      .arg(semCst.size()),
                  kAviso);
        return false;
    }
    for (const auto& p : {ItensNaoGerados(cfgRun, linhas), BlocoBSemIss(linhas)})
        if (p)
            m_problemas << *p;
    m_linhas = std::move(linhas);
    m_cfgGerado = cfgRun;
    m_bGerado = true;
    AvisaLivroCarregado(msg, fora, pendentes, m_problemas.size() - iAntes);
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

QString TGeradorSped::NomeArquivo() const
{
    return NomeArquivoLivro(QStringLiteral("SPED"), LeituraSped::CnpjEmpresa(m_db), cfg.dIni);
}

bool TGeradorSped::Salvar(IMensagens& msg, const QString& sCaminho)
{
    return PodeSalvar() && GravaLivro(msg, sCaminho, m_linhas);
}
