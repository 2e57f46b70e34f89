#include "services/LmbRevisao.h"

#include "access/Login.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "online/EnviodeEmail.h"
#include "context/DMPrincipal.h"
#include "context/EmailTipos.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
const QString kAbertoLmbRevisao = QStringLiteral("N");
const QString kRevisadoLmbRevisao = QStringLiteral("S");
const QString kColunasLmbRevisao = QStringLiteral(
    "DESCRICAO, CODIGO, DATSAI, DATLMB, DIAS, CODEST, CODPK, CODOS, NUMOS, RAZSOC, VEICULO, PLACA, CODCLI, TIPO");
} // namespace

TLmbRevisao::TConsulta TLmbRevisao::Consulta(const TFiltro& f, bool bContagem)
{
    TConsulta c;
    c.sql = (bContagem ? QStringLiteral("SELECT COUNT(*) FROM LMBREV") : QStringLiteral("SELECT ") + kColunasLmbRevisao +
                                                                             QStringLiteral(" FROM LMBREV")) +
            QStringLiteral(" WHERE LMBADO = ?");
    c.valores << kAbertoLmbRevisao;
    if (f.iCodCli > 0) {
        c.sql += QStringLiteral(" AND CODCLI = ?");
        c.valores << f.iCodCli;
    }
    const QString placa = f.sPlaca.trimmed();
    if (!placa.isEmpty()) {
        // The plate as typed is a prefix, never a pattern of its own.
        c.sql += QStringLiteral(" AND PLACA STARTING WITH ?");
        c.valores << placa;
    }
    const char* comparacao = nullptr;
    switch (f.periodo) {
    case TPeriodo::Todos: break;
    case TPeriodo::HojeEAtrasados: comparacao = " AND DATLMB <= ?"; break;
    case TPeriodo::Hoje: comparacao = " AND DATLMB = ?"; break;
    case TPeriodo::Atrasados: comparacao = " AND DATLMB < ?"; break;
    case TPeriodo::Futuros: comparacao = " AND DATLMB > ?"; break;
    }
    if (comparacao) {
        // The engine's first date as the lower end: the scan of the flag-and-date index then
        // starts past the lines that have no reminder date (which sort first), not at the start.
        c.sql += QStringLiteral(" AND DATLMB >= ?") + QString::fromLatin1(comparacao);
        c.valores << QDate(1, 1, 1) << f.hoje;
    }
    if (!bContagem)
        c.sql += QStringLiteral(" ORDER BY DATLMB, NUMOS");
    return c;
}

QList<TLmbRevisao::TLembrete> TLmbRevisao::Lista(const TFiltro& filtro)
{
    const TConsulta c = Consulta(filtro);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), c.sql, c.valores);
    QList<TLembrete> r;
    while (q.next()) {
        TLembrete l;
        l.sDescricao = q.value(0).toString().trimmed();
        l.sCodigo = q.value(1).toString().trimmed();
        l.datSai = q.value(2).toDate();
        l.datLmb = q.value(3).toDate();
        l.iDias = q.value(4).toInt();
        l.iCodEst = q.value(5).toInt();
        l.iCodPK = q.value(6).toInt();
        l.iCodOs = q.value(7).toInt();
        l.iNumOs = q.value(8).toInt();
        l.sRazSoc = q.value(9).toString().trimmed();
        l.sVeiculo = q.value(10).toString().trimmed();
        l.sPlaca = q.value(11).toString().trimmed();
        l.iCodCli = q.value(12).toInt();
        l.sTipo = q.value(13).toString().trimmed();
        r << l;
    }
    return r;
}

namespace {
// The login's revisions reminder counts what "Hoje e Atrasados" lists.
const bool contaRevisoesRegistrada = [] {
    TLogin::RegistraContaRevisoes([](TDMPrincipal& p, const QDate& hoje) { return TLmbRevisao(p).ContaVencidos(hoje); });
    return true;
}();
} // namespace

int TLmbRevisao::ContaVencidos(const QDate& hoje)
{
    TFiltro f;
    f.hoje = hoje;
    const TConsulta c = Consulta(f, true);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), c.sql, c.valores);
    return q.next() ? q.value(0).toInt() : 0;
}

QStringList TLmbRevisao::TitulosTelefones()
{
    return {s("Tel. 1"), s("Tel. 2"), s("Oper."), s("Cel. 1"), s("Oper."), s("Cel. 2"), s("Rádio"), s("Fax"), s("Tel. Comercial")};
}

QStringList TLmbRevisao::Telefones(int iCodCli)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_TEL1_CLI, CM_TEL2_CLI, CM_OPE_CEL1, CM_TC1_CLI, CM_OPE_CEL2, CM_TC2_CLI, CM_RAD_CLI, "
                                  "CM_FAX_CLI, CM_TCM_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                {iCodCli});
    QStringList r;
    const bool bAchou = q.next();
    for (int i = 0; i < TitulosTelefones().size(); ++i)
        r << (bAchou ? q.value(i).toString().trimmed() : QString());
    return r;
}

QString TLmbRevisao::TextoEmail(const TLembrete& l)
{
    QString texto;
    QSqlQuery t = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_MSG FROM TAB_PDR_EMAIL WHERE CM_TIP_MAIL = ?"),
                                {EmailTipos::TipoEmailToString(TtipoEmails::tpRevisao)});
    if (t.next() && t.value(0).toString().trimmed().isEmpty()) {
        QSqlQuery c = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                    {l.iCodCli});
        const QString nome = c.next() ? c.value(0).toString().trimmed() : l.sRazSoc;
        texto = s("Olá, ") + nome + s("<br>") + s("<br>") + s("Informamos que consta em nosso sistema, que existem possíveis") +
                s("<br>") + s("revisões a serem executadas em seu veículo.<br>");
    }
    texto += s("Revisão:<br>");
    texto += s("Veículo: ") + l.sVeiculo + s("   - Placa:") + l.sPlaca + s("<br>");
    texto += s("Ordem de serviço de número:") + QString::number(l.iNumOs) + s(" ") + s(" Concluída em:") +
             l.datSai.toString(QStringLiteral("dd/MM/yyyy")) + s("<br>");
    texto += l.Servico() ? s("Referente ao serviço:") + s("<br>") : s("Referente ao produto:") + s("<br>");
    texto += l.sDescricao;
    return texto;
}

void TLmbRevisao::EnviaEmail(const TLembrete& l, QWidget* pai)
{
    TEnviodeEmail::TPedido pedido;
    pedido.tipoEmail = TtipoEmails::tpRevisao;
    pedido.iCodCli = l.iCodCli;
    pedido.sTextoExtra = TextoEmail(l);
    if (!TEnviodeEmail::AbreJanela(m_p, pai, pedido))
        m_p.Mensagens().Aviso(Janelas::kIndisponivel, s("Aviso"));
}

bool TLmbRevisao::MarcaRevisado(const TLembrete& l)
{
    if (!m_p.Mensagens().Pergunta(s("Deseja marcar esse produto/serviço como: \"REVISADO\" desativando assim esse lembrete?"),
                                  s("Pergunta")))
        return false;
    // Only an open reminder is marked: one another station dealt with is not marked twice.
    const QString sql = l.Servico() ? s("UPDATE TAB_SVC_OS SET CM_LMB_ADO = ? WHERE CM_COD_SOS = ? AND CM_LMB_ADO = ?")
                                    : s("UPDATE TAB_PEC_OS SET CM_LMB_ADO = ? WHERE CM_COD_POS = ? AND CM_LMB_ADO = ?");
    if (ExecutaComando(m_p.DBAUTO(), sql, {kRevisadoLmbRevisao, l.iCodPK, kAbertoLmbRevisao}) != 1) {
        m_p.Mensagens().Aviso(s("Esse lembrete já foi marcado como revisado ou excluído em outra estação."), s("Aviso"));
        return false;
    }
    m_p.Mensagens().Aviso(s("Lembrete marcado como revisado."), s("Aviso"));
    return true;
}

bool TLmbRevisao::Adia(int iCodPK, bool bSv, const QString& sDias)
{
    bool ok = false;
    const int dias = sDias.trimmed().toInt(&ok);
    if (!ok) {
        m_p.Mensagens().Aviso(s("Dias informados de forma incorreta, verifique o preenchimento."), s("Aviso"));
        return false;
    }
    // Fewer days would bring the reminder back early or drop it from every list.
    if (dias <= 0) {
        m_p.Mensagens().Aviso(s("Informe um número de dias maior que zero para adiar o lembrete."), s("Aviso"));
        return false;
    }
    const QString sql = bSv ? s("UPDATE TAB_SVC_OS SET CM_LMB_REV = CM_LMB_REV + ? WHERE CM_COD_SOS = ?")
                            : s("UPDATE TAB_PEC_OS SET CM_LMB_REV = CM_LMB_REV + ? WHERE CM_COD_POS = ?");
    if (ExecutaComando(m_p.DBAUTO(), sql, {dias, iCodPK}) != 1) {
        m_p.Mensagens().Aviso(s("Esse lembrete não existe mais: a linha da OS foi excluída em outra estação."), s("Aviso"));
        return false;
    }
    m_p.Mensagens().Aviso(s("Lembrete adiado com sucesso."), s("Aviso"));
    return true;
}
