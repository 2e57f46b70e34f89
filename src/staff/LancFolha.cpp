#include "staff/LancFolha.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>

namespace {

const char* const kFlagsLanc[] = {"CM_ADIANT",  "CM_PGT",          "CM_FERIAS",  "CM_13",      "CM_BNF",     "CM_VT",
                                  "CM_DESC_VT", "CM_ADIANTAMENTO", "CM_SALARIO", "CM_VALES",   "CM_EMPRESTIMO",
                                  "CM_BCO_HOR", "CM_COM_ISS",      "CM_FAL_TAS"};

struct TPadrao {
    int cod;
    const char *des, *tipo, *holerite;
    QStringList sim;
};

} // namespace

const QList<QPair<QString, QString>>& TCadLancFolha::Marcas()
{
    static const QList<QPair<QString, QString>> l = {
        {QStringLiteral("CM_ADIANT"), s("Adiantamento")},   {QStringLiteral("CM_PGT"), s("Pagamento")},
        {QStringLiteral("CM_FERIAS"), s("Férias")},         {QStringLiteral("CM_13"), s("13º")},
        {QStringLiteral("CM_BNF"), s("Benefício")},         {QStringLiteral("CM_VT"), s("Vale Transp.")},
        {QStringLiteral("CM_DESC_VT"), s("Desc. VT")},      {QStringLiteral("CM_ADIANTAMENTO"), s("Valor Adiant.")},
        {QStringLiteral("CM_SALARIO"), s("Valor Salario")}, {QStringLiteral("CM_VALES"), s("Vales")},
        {QStringLiteral("CM_EMPRESTIMO"), s("Desc. Empréstimo")}, {QStringLiteral("CM_BCO_HOR"), s("Banco de Horas")},
        {QStringLiteral("CM_COM_ISS"), s("Comissão")},      {QStringLiteral("CM_FAL_TAS"), s("Desc. Faltas")},
    };
    return l;
}

TCadLancFolha::TCadLancFolha(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{QStringLiteral("TAB_LAN_PGT_FUN"), QStringLiteral("CM_COD_LAN"),
                                    [] {
                                        QStringList c = {QStringLiteral("CM_COD_HOLERITE"), QStringLiteral("CM_DES_LAN"),
                                                         QStringLiteral("CM_TIP_LAN")};
                                        for (const char* f : kFlagsLanc)
                                            c << QString::fromLatin1(f);
                                        return c;
                                    }(),
                                    QStringLiteral("CM_DES_LAN")})
{
    m_cad.Maiusculas(QStringLiteral("CM_DES_LAN"));
    m_cad.MsgChave = s("Não foi possível salvar o registro. Tente novamente.");
    m_cad.Rotulo(QStringLiteral("CM_DES_LAN"), s("Descrição"));
    m_cad.AposInserir = [](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_TIP_LAN"), QStringLiteral("D"));
        for (const char* f : {"CM_BNF", "CM_ADIANT", "CM_PGT", "CM_FERIAS", "CM_13", "CM_VT", "CM_DESC_VT", "CM_ADIANTAMENTO",
                              "CM_SALARIO", "CM_VALES"})
            c.DefineValor(QString::fromLatin1(f), QStringLiteral("N"));
    };
    QObject::connect(&m_cad, &TCadastro::EstadoMudou, &m_cad, [this] {
        if (m_cad.Estado() == TEstadoCadastro::Editando && !m_cad.Modificado())
            m_bBeneficioAntes = m_cad.Valor(QStringLiteral("CM_BNF")).toString().trimmed() == QLatin1String("S");
    });
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

QString TCadLancFolha::antesDeSalvar()
{
    const auto sim = [this](const char* f) { return m_cad.Valor(QString::fromLatin1(f)).toString().trimmed() == QLatin1String("S"); };
    if (m_cad.Valor(QStringLiteral("CM_DES_LAN")).toString().trimmed().isEmpty())
        return s("Necessário preencher a \"descrição\" do lançamento.");
    const bool credito = m_cad.Valor(QStringLiteral("CM_TIP_LAN")).toString().trimmed() == QLatin1String("C");
    if (sim("CM_VT") && sim("CM_DESC_VT"))
        return s("As opções \"Vale Transp.\" e \"Desconto VT\" não podem estar marcadas no mesmo registro.");
    if (sim("CM_VT") && !credito)
        return s("Quando a opção \"Vale Transp.\" está marcada, o lançamento deve ser um PROVENTO.");
    if (sim("CM_VT") && !sim("CM_BNF"))
        return s("Quando a opção \"Vale Transp.\" está marcada, o lançamento deve ser um BENEFÍCIO.");
    if (sim("CM_DESC_VT") && credito)
        return s("Quando a opção \"Desconto VT\" está marcada, o lançamento deve ser um DESCONTO.");
    if (sim("CM_VALES") && credito)
        return s("Quando a opção \"Vales\" está marcada, o lançamento deve ser um DESCONTO.");
    if (sim("CM_EMPRESTIMO") && credito)
        return s("Quando a opção \"Desc. Empréstimo\" está marcada, o lançamento deve ser um DESCONTO.");
    if (sim("CM_COM_ISS") && !credito)
        return s("Quando a opção \"Comissão\" está marcada, o lançamento deve ser um PROVENTO.");
    if (sim("CM_BCO_HOR") && !credito)
        return s("Quando a opção \"Banco de Horas\" está marcada, o lançamento deve ser um PROVENTO.");
    if (sim("CM_FAL_TAS") && credito)
        return s("Quando a opção \"Desc. Faltas\" está marcada, o lançamento deve ser um DESCONTO.");
    if (m_cad.Estado() == TEstadoCadastro::Editando && m_bBeneficioAntes && !sim("CM_BNF")
        && Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_BNF_FUN WHERE CM_COD_LAN = ?"), {m_cad.Chave()})
                   .toInt()
               > 0) {
        m_p.Mensagens().Aviso(s("Esse lançamento está sendo utilizado como benefício. Essa propriedade não pode ser desmarcada "
                                "enquanto o lançamento estiver em uso."));
        m_cad.DefineValor(QStringLiteral("CM_BNF"), QStringLiteral("S"));
    }
    return {};
}

bool TCadLancFolha::Apaga()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_cad.Pendente())
        m_cad.Cancela();
    if (m_cad.Chave() <= 0)
        return false;
    if (!msg.Pergunta(s("Deseja apagar o lançamento selecionado?")))
        return false;
    const int cod = m_cad.Chave();
    if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_BNF_FUN WHERE CM_COD_LAN = ?"), {cod}).toInt() > 0) {
        msg.Aviso(s("Esse lançamento está sendo utilizado como um benefício e não pode ser apagado."));
        return false;
    }
    // The payments' entries come with the pay subsystem; until then no payment can use a type.
    if (m_p.TemTabela(QStringLiteral("TAB_CTR_LAN_PGT_FUN"))
        && Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_LAN_PGT_FUN WHERE CM_COD_LAN = ?"), {cod}).toInt()
               > 0) {
        msg.Aviso(s("Esse lançamento está sendo utilizado na folha de pagamento e não pode ser apagado."));
        return false;
    }
    return m_cad.Exclui();
}

bool TCadLancFolha::PadraoZavor()
{
    IMensagens& msg = m_p.Mensagens();
    if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_LAN_PGT_FUN")).toInt() > 0) {
        msg.Aviso(s("Para utilizar essa função. É necessário apagar todos os lançamentos cadastrados."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja criar um cadastro padrão de lançamentos da folha?")))
        return false;
    static const TPadrao padrao[] = {
        {1, "13.º SALÁRIO", "C", "0003", {"CM_13"}},
        {2, "ADIANTAMENTO DE SALÁRIO", "C", "0004", {"CM_ADIANT", "CM_ADIANTAMENTO"}},
        {3, "ATRASOS E FALTAS", "D", "0030", {"CM_PGT", "CM_FAL_TAS"}},
        {4, "COMISSÃO", "C", "0002", {"CM_PGT", "CM_13", "CM_COM_ISS"}},
        {5, "CRÉDITO DE VALE TRANSPORTE", "C", "1001", {"CM_BNF", "CM_PGT", "CM_VT"}},
        {6, "DESCONTO DE ADIANTAMENTO", "D", "0010", {"CM_PGT", "CM_ADIANTAMENTO"}},
        {7, "DESCONTO DE VALE TRANSPORTE", "D", "1002", {"CM_BNF", "CM_PGT", "CM_DESC_VT"}},
        {8, "DESCONTO DE VALES", "D", "0011", {"CM_PGT", "CM_VALES"}},
        {9, "EMPRESTIMO", "D", "0031", {"CM_PGT", "CM_EMPRESTIMO"}},
        {10, "FÉRIAS", "C", "2001", {"CM_FERIAS", "CM_SALARIO"}},
        {11, "HORA EXTRA", "C", "0005", {"CM_PGT", "CM_BCO_HOR"}},
        {12, "PLANO DE SAÚDE", "D", "1003", {"CM_BNF", "CM_PGT"}},
        {13, "SALÁRIO", "C", "0001", {"CM_PGT", "CM_SALARIO"}},
    };
    // The four later flags stay empty where the defaults do not set them, as the stored types had.
    static const QStringList nulas = {QStringLiteral("CM_EMPRESTIMO"), QStringLiteral("CM_BCO_HOR"), QStringLiteral("CM_FAL_TAS"),
                                      QStringLiteral("CM_COM_ISS")};
    {
        TUnitOfWork u(m_p.DBAUTO());
        for (const TPadrao& t : padrao) {
            QStringList colunas = {QStringLiteral("CM_COD_LAN"), QStringLiteral("CM_DES_LAN"), QStringLiteral("CM_TIP_LAN"),
                                   QStringLiteral("CM_COD_HOLERITE")};
            QVariantList valores = {t.cod, s(t.des), QString::fromLatin1(t.tipo), QString::fromLatin1(t.holerite)};
            for (const char* f : kFlagsLanc) {
                const QString c = QString::fromLatin1(f);
                colunas << c;
                valores << (t.sim.contains(c) ? QVariant(QStringLiteral("S")) : nulas.contains(c) ? QVariant() : QVariant(QStringLiteral("N")));
            }
            QStringList marcas;
            for (int i = 0; i < colunas.size(); ++i)
                marcas << QStringLiteral("?");
            Sql::Consulta(m_p.DBAUTO(),
                          QStringLiteral("INSERT INTO TAB_LAN_PGT_FUN (%1) VALUES (%2)").arg(colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                          valores);
        }
        u.Confirma();
    }
    TUnitOfWork::ReleAposConfirmar([this] { m_cad.Abre(); }, m_p.Mensagens(), s("O cadastro padrão de lançamentos foi criado."));
    return true;
}

bool TCadLancFolha::VerificaLancamentos()
{
    const auto tem = [this](const char* f) {
        return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_LAN_PGT_FUN WHERE %1 = 'S'").arg(QString::fromLatin1(f)))
                   .toInt()
            > 0;
    };
    if (!tem("CM_VT")) {
        m_p.Mensagens().Aviso(s("Necessário definir um LANÇAMENTO como \"Vale Transp\"."));
        return false;
    }
    if (!tem("CM_DESC_VT")) {
        m_p.Mensagens().Aviso(s("Necessário definir um LANÇAMENTO como \"Desconto VT\"."));
        return false;
    }
    return true;
}

QList<TAddBeneficios::TTipo> TAddBeneficios::Lista() const
{
    QList<TTipo> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT L.CM_COD_LAN, L.CM_DES_LAN, L.CM_TIP_LAN FROM TAB_LAN_PGT_FUN L "
                                               "WHERE L.CM_BNF = 'S' AND NOT EXISTS (SELECT 1 FROM TAB_CTR_BNF_FUN B "
                                               "WHERE B.CM_COD_LAN = L.CM_COD_LAN AND B.CM_COD_FUN = ?) ORDER BY L.CM_DES_LAN"),
                                {iCodFun});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed(),
                  q.value(2).toString().trimmed() == QLatin1String("D") ? s("DESCONTO") : s("PROVENTO")});
    return r;
}

bool TAddBeneficios::Inclui(const QList<TTipo>& lista, int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    if (lista.isEmpty() || iLinha < 0 || iLinha >= lista.size()) {
        msg.Aviso(s("Nenhum benefício para ser adicionado."));
        return false;
    }
    double valor = 0;
    if (!msg.InformeValorCancelavel(m_p, 0, valor))
        return false;
    if (valor <= 0) {
        msg.Aviso(s("O valor do benefício deve ser maior que zero."));
        return false;
    }
    // A list read before another window (or station) added the same benefit: the professional
    // has it already, told plainly; the unique rule settles two stations adding it at once.
    const QString jaTem = s("O benefício \"%1\" já foi adicionado a esse profissional (talvez em outro computador). Nada foi "
                            "incluído.")
                              .arg(lista.at(iLinha).sDescricao);
    try {
        TUnitOfWork u(m_p.DBAUTO());
        const int k = m_p.Incrementa(QStringLiteral("TAB_CTR_BNF_FUN"), QStringLiteral("CM_COD_CTR"));
        if (k <= 0) {
            msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."));
            return false;
        }
        if (ExecutaComando(m_p.DBAUTO(),
                           QStringLiteral("INSERT INTO TAB_CTR_BNF_FUN (CM_COD_CTR, CM_COD_FUN, CM_COD_LAN, CM_VAL_BNF) SELECT ?, ?, ?, ? "
                                          "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TAB_CTR_BNF_FUN WHERE CM_COD_FUN = ? "
                                          "AND CM_COD_LAN = ?)"),
                           {k, iCodFun, lista.at(iLinha).iCodLan, TCentavos::DeReais(valor).ParaColuna(), iCodFun,
                            lista.at(iLinha).iCodLan})
            != 1) {
            msg.Aviso(jaTem);
            return false;
        }
        u.Confirma();
    } catch (const TErroBanco& e) {
        if (!TDMPrincipal::ErroChaveDuplicada(e.codigo, e.Mensagem()))
            throw;
        msg.Aviso(jaTem);
        return false;
    }
    msg.Informacao(s("O benefício foi incluído com sucesso."), kInformacao);
    return true;
}
