/*
 * Reads and writes the events of TAB_AGENDA, works out where they stand in a day column and hands
 * an event over to the main window as a budget or order to open. For the screen, the list from
 * EventosDoDia goes through Coloca, and a placement plus the event's times goes through Caixa to
 * become pixels. For one event, Salva and Conclui run the hour checks, the link checks and the
 * completion of the linked codes, in that order, before a single statement writes the row. Their
 * result is the notice to show, empty on success. Stations meet in the CM_STA_TUS column: the
 * updates name the status they expect, and the count of changed rows tells whether another station
 * came first.
 */
#include "services/Agenda.h"

#include "customers/VeiculosCli.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "services/PesqOS.h"
#include "context/DMPrincipal.h"
#include "ui/JanelaPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cstdlib>
#include <functional>

const QString TAgenda::kCriado = QStringLiteral("CRIADO");
const QString TAgenda::kConcluido = QStringLiteral("CONCLUIDO");
const QTime TAgenda::kInicio(6, 0);
const QTime TAgenda::kFim(23, 0);

namespace {

struct TCodigoTipoAgenda {
    TAgenda::TTipo tipo;
    const char* codigo;
};
// Read in both directions, by Codigo and by TipoDe, so a new kind needs its row here. Without one,
// Codigo gives an empty text and a stored event of that kind comes back as Perso.
const TCodigoTipoAgenda kTiposAgenda[] = {
    {TAgenda::TTipo::Orc, "ORC"}, {TAgenda::TTipo::NOrc, "NORC"}, {TAgenda::TTipo::Os, "OS"}, {TAgenda::TTipo::Perso, "PERSO"}};

// The order here is the contract with eventoAgenda, which reads the columns by index. A column
// added in the middle shifts the ones after it, so both must change together.
const QString kColunasAgenda = QStringLiteral(
    "CM_COD_AGENDA, CM_DATA, CM_HORAINI, CM_HORAFIM, CM_DESCRICAO, CM_STA_TUS, CM_TIPO, CM_COD_OS, CM_COD_CLI, CM_CTR_VEC, "
    "CM_COD_FUN");

// Expects a query positioned on a row that selects kColunasAgenda. NULL links become 0 through
// toInt, which is how TEvento says "none"; ouNuloAgenda does the reverse on writing.
TAgenda::TEvento eventoAgenda(const QSqlQuery& q)
{
    TAgenda::TEvento e;
    e.iCod = q.value(0).toInt();
    e.data = q.value(1).toDate();
    e.horaIni = q.value(2).toTime();
    e.horaFim = q.value(3).toTime();
    e.sDescricao = q.value(4).toString();
    e.sStatus = q.value(5).toString().trimmed();
    e.tipo = TAgenda::TipoDe(q.value(6).toString());
    e.iCodOs = q.value(7).toInt();
    e.iCodCli = q.value(8).toInt();
    e.iCtrVec = q.value(9).toInt();
    e.iCodFun = q.value(10).toInt();
    return e;
}

// Touching times overlap, as the agenda always drew them.
bool sobrepoeAgenda(const QTime& ini, const QTime& fim, const TAgenda::TEvento& e)
{
    return ini <= e.horaFim && fim >= e.horaIni;
}

// A typed NULL rather than 0, so an event without a budget, customer, vehicle or professional does
// not store a key that points at nothing.
QVariant ouNuloAgenda(int v)
{
    return v > 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::Int));
}

const QString kNaoAlteraAgenda = QStringLiteral("Esse evento está marcado como CONCLUÍDO, portanto, não pode ser alterado.");
const QString kOutraEstacaoAgenda = QStringLiteral("Esse evento foi alterado ou excluído em outra estação. Abra-o novamente.");

} // namespace

QString TAgenda::Codigo(TTipo t)
{
    for (const TCodigoTipoAgenda& c : kTiposAgenda)
        if (c.tipo == t)
            return QString::fromLatin1(c.codigo);
    return QString();
}

// The comparison is exact after trimming. An unknown or empty code falls back to Perso, the kind
// that needs no linked record.
TAgenda::TTipo TAgenda::TipoDe(const QString& sCodigo)
{
    const QString c = sCodigo.trimmed();
    for (const TCodigoTipoAgenda& t : kTiposAgenda)
        if (c == QLatin1String(t.codigo))
            return t.tipo;
    return TTipo::Perso;
}

QList<TAgenda::TEvento> TAgenda::EventosDoDia(const QDate& dia, bool bOcultaConcluidos, int iCodProfissional)
{
    QString sql = QStringLiteral("SELECT ") + kColunasAgenda + QStringLiteral(" FROM TAB_AGENDA WHERE CM_DATA = ?");
    // The values are bound by position, so a condition and its value must be appended in the same
    // step. With both filters on, the order is date, status, professional.
    QVariantList valores{dia};
    if (bOcultaConcluidos) {
        // IS DISTINCT FROM also keeps rows whose status is NULL; a plain <> would drop them from
        // the day.
        sql += QStringLiteral(" AND CM_STA_TUS IS DISTINCT FROM ?");
        valores << kConcluido;
    }
    if (iCodProfissional > 0) {
        sql += QStringLiteral(" AND CM_COD_FUN = ?");
        valores << iCodProfissional;
    }
    sql += QStringLiteral(" ORDER BY CM_HORAINI, CM_COD_AGENDA");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    QList<TEvento> r;
    while (q.next())
        r << eventoAgenda(q);
    return r;
}

// `e` is assigned only when the row is found, so on false it still holds what the caller had.
bool TAgenda::Le(int iCod, TEvento& e)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT ") + kColunasAgenda + QStringLiteral(" FROM TAB_AGENDA WHERE CM_COD_AGENDA = ?"),
                                {iCod});
    if (!q.next())
        return false;
    e = eventoAgenda(q);
    return true;
}

// Works out the span of the other events chained to this one, then counts who falls inside it.
// With A 08:00-09:00, B 09:00-10:00 and C 09:30-11:00, A touches B and B overlaps C, so A's span
// is 09:00-11:00. All three meet that span, and A gets place 1 of 3 although it never meets C.
QList<TAgenda::TColocacao> TAgenda::Coloca(const QList<TEvento>& dia)
{
    QList<TColocacao> r;
    for (const TEvento& ev : dia) {
        // The span of the events linked to this one through chains of overlaps (not itself):
        // 00:00 to 00:00 when it overlaps nothing.
        int iConcorrencia = 1;
        QTime horaIni(0, 0), horaFim(0, 0);
        // The event itself starts as taken. Otherwise the first round would find it again and an
        // event standing alone would count as linked.
        QSet<int> tomados{ev.iCod};
        std::function<void(const QTime&, const QTime&)> cresce = [&](const QTime& ini, const QTime& fim) {
            // Pointers into `dia`, which stays unchanged for the whole call, so they remain valid
            // through the recursion.
            QList<const TEvento*> achados;
            for (const TEvento& o : dia)
                if (!tomados.contains(o.iCod) && sobrepoeAgenda(ini, fim, o))
                    achados << &o;
            std::stable_sort(achados.begin(), achados.end(),
                             [](const TEvento* a, const TEvento* b) { return a->horaIni < b->horaIni; });
            // Only the first round that finds something starts the span. Taking the minimum
            // against the initial 00:00 would instead pull the start to midnight and draw in
            // events that are not linked. From then on the counter is above 1; it serves just as
            // this flag, because the width shared comes from `grupo`.
            if (iConcorrencia == 1 && !achados.isEmpty()) {
                horaIni = achados.first()->horaIni;
                horaFim = achados.first()->horaFim;
            }
            // The whole round is marked as taken before any recursion below, so an event is
            // entered once and the recursion ends when nothing new overlaps.
            for (const TEvento* o : achados) {
                horaIni = std::min(horaIni, o->horaIni);
                horaFim = std::max(horaFim, o->horaFim);
                ++iConcorrencia;
                tomados.insert(o->iCod);
            }
            for (const TEvento* o : achados)
                cresce(o->horaIni, o->horaFim);
        };
        cresce(ev.horaIni, ev.horaFim);
        // Who shares the width: every event shown over that span, in order of start and key.
        QList<const TEvento*> grupo;
        // For an event alone the span is still 00:00 to 00:00. Events that start after midnight do
        // not meet it, so the group stays empty and the result is one sharer at place 0.
        for (const TEvento& o : dia)
            if (sobrepoeAgenda(horaIni, horaFim, o))
                grupo << &o;
        std::stable_sort(grupo.begin(), grupo.end(), [](const TEvento* a, const TEvento* b) {
            return a->horaIni != b->horaIni ? a->horaIni < b->horaIni : a->iCod < b->iCod;
        });
        TColocacao c;
        c.iConcorrencia = grupo.isEmpty() ? 1 : int(grupo.size());
        c.iPosicao = int(grupo.size());
        for (int i = 0; i < grupo.size(); ++i)
            if (grupo.at(i)->iCod == ev.iCod) {
                c.iPosicao = i + 1;
                break;
            }
        r << c;
    }
    return r;
}

// Minutes from 06:00, scaled to the column and moved down 20 pixels. With a client height of 540,
// 08:00 is 120 minutes, 120 * 540 / 1079 truncates to 60, and the result is 80. The distance is
// absolute, so a time before 06:00 is mirrored below the start: 05:00 lands where 07:00 does.
int TAgenda::Topo(const QTime& hora, int iAlturaCliente)
{
    const int minutos = std::abs(kInicio.secsTo(hora)) / 60;
    return int(minutos * (iAlturaCliente / 1079.0)) + 20;
}

// With a client width of 310 and three sharers, w is (310 - 10) / 3 = 100 and the box is 95 wide.
// Places 1, 2 and 3 start at 5, 102 and 204. Place 0, an event alone, keeps the left edge of 5
// like place 1.
TAgenda::TCaixa TAgenda::Caixa(const TColocacao& c, const QTime& ini, const QTime& fim, int iLarguraCliente,
                               int iAlturaCliente)
{
    TCaixa x;
    x.width = iLarguraCliente - 10;
    x.left = 5;
    if (c.iConcorrencia > 0) {
        const int w = (iLarguraCliente - 10) / c.iConcorrencia;
        x.width = w - 5;
        if (c.iPosicao >= 2)
            x.left = (w + 2) * (c.iPosicao - 1);
    }
    x.top = Topo(ini, iAlturaCliente);
    // The height is the difference of two scaled positions, so an event that starts and ends at
    // the same time would have none. The minimum of 5 pixels keeps it visible.
    x.height = std::max(5, Topo(fim, iAlturaCliente) - x.top);
    return x;
}

QString TAgenda::VerificaPeriodo(const QDateTime& de, const QDateTime& ate, bool bDoInicio)
{
    if (de.date() > ate.date())
        return bDoInicio ? QStringLiteral("A data \"DE\" não pode ser maior que a data \"ATÉ\".")
                         : QStringLiteral("A data \"ATÉ\" não pode ser menor que a data \"DE\".");
    // Counts whole elapsed days, not dates. From the 1st at 00:00 to the 15th at 23:59 is 14 and
    // passes; to the 16th at 00:00 is 15 and is refused. The absolute value matters when both are
    // on the same date and "DE" has the later time.
    if (std::abs(de.secsTo(ate)) / 86400 >= kDiasMaximo)
        return QStringLiteral("Necessário selecionar um período de no máximo 15 dias.");
    return QString();
}

QList<QDate> TAgenda::Dias(const QDate& de, const QDate& ate)
{
    QList<QDate> r;
    // The size is tested before adding, so the list holds up to 16 dates. That many can occur:
    // from the 1st at 10:00 to the 16th at 09:00 is 14 whole days for VerificaPeriodo but touches
    // 16 dates. A "DE" after the "ATÉ" gives an empty list.
    for (QDate d = de; d <= ate && r.size() <= kDiasMaximo; d = d.addDays(1))
        r << d;
    return r;
}

// A number outside 1 to 7 gives back sAnterior, so a caller can keep the name it already shows.
QString TAgenda::DiaDaSemana(int iDia, const QString& sAnterior)
{
    static const char* const nomes[] = {"DOMINGO",     "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                        "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
    if (iDia < 1 || iDia > 7)
        return sAnterior;
    return QString::fromUtf8(nomes[iDia - 1]);
}

QString TAgenda::Titulo(const QDate& dia)
{
    // Qt counts Monday as 1 and Sunday as 7; the agenda's days start on Sunday.
    return QString::number(dia.day()) + QStringLiteral(" - ") + DiaDaSemana(dia.dayOfWeek() % 7 + 1);
}

// The three validity checks come first because the comparisons after them need real times. pFoco
// is written only on a refusal; when the checks pass it keeps its earlier content. Equal start and
// end times are accepted.
QString TAgenda::VerificaHoras(const TEvento& e, QString* pFoco)
{
    const auto foco = [pFoco](const char* f) {
        if (pFoco)
            *pFoco = QString::fromLatin1(f);
    };
    if (!e.data.isValid()) {
        foco("data");
        return QStringLiteral("A DATA deve ser preenchida!");
    }
    if (!e.horaIni.isValid()) {
        foco("ini");
        return QStringLiteral("A HORA INICIAL deve ser preenchida!");
    }
    if (!e.horaFim.isValid()) {
        foco("fim");
        return QStringLiteral("A HORA FINAL deve ser preenchida!");
    }
    if (e.horaIni > e.horaFim) {
        foco("fim");
        return QStringLiteral("A HORA FINAL não pode ser menor do que a HORA INICIAL.");
    }
    if (e.horaIni < kInicio) {
        foco("ini");
        return QStringLiteral("A HORA INICIAL não pode ser menor que 06:00, horário padrão de início da agenda .");
    }
    // The limit covers the whole minute of 23:00, so 23:00:59 passes and 23:01:00 is refused.
    if (e.horaFim > QTime(23, 0, 59, 999)) {
        foco("fim");
        return QStringLiteral("A HORA FINAL deve ser menor que 23:00, horário padrão de término da agenda .");
    }
    return QString();
}

// Looks only at the codes held in the event, without the database. Whether the record still exists
// is found out afterwards by completaVinculoAgenda.
QString TAgenda::VerificaVinculo(const TEvento& e)
{
    if ((e.tipo == TTipo::NOrc || e.tipo == TTipo::Os) && e.iCtrVec <= 0)
        return QStringLiteral("Necessário selecionar um cliente antes de continuar.");
    if (e.tipo == TTipo::Orc && e.iCodOs <= 0)
        return QStringLiteral("Necessário selecionar um orçamento antes de continuar.");
    return QString();
}

namespace {
// The linked columns as the kind keeps them: the budget's customer and vehicle, the chosen
// vehicle's owner, or nothing for a free-text event.
QString completaVinculoAgenda(TAgenda& agenda, TAgenda::TEvento& e)
{
    switch (e.tipo) {
    case TAgenda::TTipo::Orc: {
        TAgenda::TOrcamento o;
        // Read again at the time of saving, so a budget removed since it was chosen is refused
        // with the same notice as one never chosen.
        if (!agenda.LeOrcamento(e.iCodOs, o))
            return QStringLiteral("Necessário selecionar um orçamento antes de continuar.");
        e.iCodCli = o.iCodCli;
        e.iCtrVec = o.iCtrVec;
        break;
    }
    case TAgenda::TTipo::NOrc:
    case TAgenda::TTipo::Os: {
        TAgenda::TVeiculo v;
        if (!agenda.LeVeiculo(e.iCtrVec, v))
            return QStringLiteral("Necessário selecionar um cliente antes de continuar.");
        e.iCodCli = v.iCodCli;
        // An event for a new budget or order has no document yet, so a code left from an earlier
        // choice is cleared.
        e.iCodOs = 0;
        break;
    }
    case TAgenda::TTipo::Perso:
        // A free-text event loses its professional too, so the iCodProfissional filter of
        // EventosDoDia does not find it.
        e.iCodOs = e.iCodCli = e.iCtrVec = e.iCodFun = 0;
        break;
    }
    return QString();
}
} // namespace

// The linked codes in `e` are completed before the write, so they may have changed even when a
// notice comes back. The key and status of a new event are set only after the insert succeeded.
QString TAgenda::Salva(TEvento& e)
{
    // This tests the status the caller loaded, which may be old; the WHERE of the update below
    // tests the stored one. A new event skips the check and is inserted as CRIADO whatever its
    // sStatus says.
    if (e.iCod > 0 && e.Concluido())
        return kNaoAlteraAgenda;
    QString aviso = VerificaHoras(e);
    if (aviso.isEmpty())
        aviso = VerificaVinculo(e);
    if (aviso.isEmpty())
        aviso = completaVinculoAgenda(*this, e);
    if (!aviso.isEmpty())
        return aviso;
    if (e.iCod < 1) {
        QString erro;
        const int chave = m_p.InsereIncrementa(
            QStringLiteral("TAB_AGENDA"), QStringLiteral("CM_COD_AGENDA"),
            QStringLiteral("INSERT INTO TAB_AGENDA (CM_COD_AGENDA, CM_DATA, CM_HORAINI, CM_HORAFIM, CM_DESCRICAO, CM_STA_TUS, "
                           "CM_TIPO, CM_COD_OS, CM_COD_CLI, CM_CTR_VEC, CM_COD_FUN) VALUES (:CHAVE, :DATA, :INI, :FIM, :DESCRICAO, "
                           ":STA, :TIPO, :OS, :CLI, :CTR, :FUN)"),
            {{QStringLiteral("DATA"), e.data},
             {QStringLiteral("INI"), e.horaIni},
             {QStringLiteral("FIM"), e.horaFim},
             {QStringLiteral("DESCRICAO"), e.sDescricao},
             {QStringLiteral("STA"), kCriado},
             {QStringLiteral("TIPO"), Codigo(e.tipo)},
             {QStringLiteral("OS"), ouNuloAgenda(e.iCodOs)},
             {QStringLiteral("CLI"), ouNuloAgenda(e.iCodCli)},
             {QStringLiteral("CTR"), ouNuloAgenda(e.iCtrVec)},
             {QStringLiteral("FUN"), ouNuloAgenda(e.iCodFun)}},
            &erro);
        // No key means no row. `e` keeps its old key, so a further attempt inserts again instead
        // of updating.
        if (chave <= 0)
            return erro.isEmpty() ? QStringLiteral("Não foi possível salvar o registro. Tente novamente.") : erro;
        e.iCod = chave;
        e.sStatus = kCriado;
        return QString();
    }
    // CM_TIPO is not among the columns set, so an event keeps the kind it was created with.
    const int n = ExecutaComando(m_p.DBAUTO(),
                                 QStringLiteral("UPDATE TAB_AGENDA SET CM_DATA = ?, CM_HORAINI = ?, CM_HORAFIM = ?, CM_DESCRICAO = ?, "
                                                "CM_COD_OS = ?, CM_COD_CLI = ?, CM_CTR_VEC = ?, CM_COD_FUN = ? "
                                                "WHERE CM_COD_AGENDA = ? AND CM_STA_TUS IS DISTINCT FROM ?"),
                                 {e.data, e.horaIni, e.horaFim, e.sDescricao, ouNuloAgenda(e.iCodOs), ouNuloAgenda(e.iCodCli),
                                  ouNuloAgenda(e.iCtrVec), ouNuloAgenda(e.iCodFun), e.iCod, kConcluido});
    // No row changed means that the event is gone or already completed; the two are not told
    // apart, and the notice names both.
    return n == 1 ? QString() : kOutraEstacaoAgenda;
}

// Also writes the fields on screen, so edits made since the last save are stored with the
// completion. An event without a key is refused, because there is no row to complete.
QString TAgenda::Conclui(TEvento& e)
{
    if (e.iCod < 1)
        return QStringLiteral("Salve o evento antes de concluí-lo.");
    if (e.Concluido())
        return kNaoAlteraAgenda;
    QString aviso = VerificaHoras(e);
    if (aviso.isEmpty())
        aviso = VerificaVinculo(e);
    if (aviso.isEmpty())
        aviso = completaVinculoAgenda(*this, e);
    if (!aviso.isEmpty())
        return aviso;
    // Completed once: a second station completing the same event is told.
    const int n = ExecutaComando(m_p.DBAUTO(),
                                 QStringLiteral("UPDATE TAB_AGENDA SET CM_DATA = ?, CM_HORAINI = ?, CM_HORAFIM = ?, CM_DESCRICAO = ?, "
                                                "CM_COD_OS = ?, CM_COD_CLI = ?, CM_CTR_VEC = ?, CM_COD_FUN = ?, CM_STA_TUS = ? "
                                                "WHERE CM_COD_AGENDA = ? AND CM_STA_TUS IS DISTINCT FROM ?"),
                                 {e.data, e.horaIni, e.horaFim, e.sDescricao, ouNuloAgenda(e.iCodOs), ouNuloAgenda(e.iCodCli),
                                  ouNuloAgenda(e.iCtrVec), ouNuloAgenda(e.iCodFun), kConcluido, e.iCod, kConcluido});
    if (n != 1)
        return kOutraEstacaoAgenda;
    e.sStatus = kConcluido;
    return QString();
}

// Writes the status alone; other changes held in `e` are not stored. The row must still be
// completed, so a second station reopening the same event gets the notice and its `e` is left as
// it was.
QString TAgenda::Reabre(TEvento& e)
{
    const int n = ExecutaComando(m_p.DBAUTO(),
                                 QStringLiteral("UPDATE TAB_AGENDA SET CM_STA_TUS = ? WHERE CM_COD_AGENDA = ? AND CM_STA_TUS = ?"),
                                 {kCriado, e.iCod, kConcluido});
    if (n != 1)
        return kOutraEstacaoAgenda;
    e.sStatus = kCriado;
    return QString();
}

// Deletes by key whatever the status, so a completed event goes too.
bool TAgenda::Exclui(int iCod)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_AGENDA WHERE CM_COD_AGENDA = ?"), {iCod}) == 1;
}

bool TAgenda::Entrega(const TEvento& e, QWidget* janela)
{
    IMensagens& msg = m_p.Mensagens();
    IJanelaPrincipal* principal = IJanelaPrincipal::Acima(janela);
    switch (e.tipo) {
    // Nothing to open for a free-text event: no question is asked and the window may close.
    case TTipo::Perso: return true;
    case TTipo::Orc: {
        if (!msg.Pergunta(QStringLiteral("Deseja abrir o orçamento selecionado no evento?"), QStringLiteral("Pergunta")))
            return false;
        TOrcamento o;
        // The main window is tested before the budget is read, and both failures give the same
        // notice. The budget is read again because its origin decides which window opens, and it
        // may be gone since the event was saved.
        if (!principal || !LeOrcamento(e.iCodOs, o)) {
            msg.Aviso(QStringLiteral("ORÇAMENTO não disponível para o usuário logado."), QStringLiteral("Aviso"));
            return false;
        }
        // A walk-in budget opens in its own window.
        principal->AgendaAbertura(o.sOrigem == QStringLiteral("AVU") ? IJanelaPrincipal::TDocumento::OrcamentoAvulso
                                                                     : IJanelaPrincipal::TDocumento::Orcamento,
                                  e.iCodOs);
        return true;
    }
    case TTipo::NOrc:
    case TTipo::Os: {
        const bool bOs = e.tipo == TTipo::Os;
        if (!msg.Pergunta(bOs ? QStringLiteral("Deseja fazer uma nova ordem de serviço para esse veículo?")
                              : QStringLiteral("Deseja fazer um novo orçamento de serviço para esse veículo?"),
                          QStringLiteral("Pergunta")))
            return false;
        // The user's access follows the visibility of the matching button in TVeiculosCli. The
        // answer comes after the question, so a user without access is first asked and then told.
        if (!principal || !TVeiculosCli(m_p).BotaoVisivel(bOs ? QStringLiteral("BtnOS") : QStringLiteral("BtnOrcSv"))) {
            msg.Aviso(bOs ? QStringLiteral("ORDEM DE SERVIÇO não disponível para o usuário logado.")
                          : QStringLiteral("ORÇAMENTO não disponível para o usuário logado."),
                      QStringLiteral("Aviso"));
            return false;
        }
        principal->AgendaNovo(bOs ? IJanelaPrincipal::TDocumento::Os : IJanelaPrincipal::TDocumento::Orcamento,
                              TClienteEscolhido{e.iCodCli, e.iCtrVec, {}, {}});
        return true;
    }
    }
    // Reached only by a kind outside the four cases.
    return false;
}

// The LEFT JOIN keeps a vehicle whose customer row is missing; it is returned with an empty
// sCliente. A code of 0 or less is answered without a query, and `v` is then left unchanged.
bool TAgenda::LeVeiculo(int iCodCtr, TVeiculo& v)
{
    if (iCodCtr <= 0)
        return false;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT V.CM_COD_CTR, V.CM_COD_CLI, V.CM_MODELO, V.CM_PLC_VEC, C.CM_RAZ_SOC "
                                               "FROM TAB_CTR_CLI_VEC V LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = V.CM_COD_CLI "
                                               "WHERE V.CM_COD_CTR = ?"),
                                {iCodCtr});
    if (!q.next())
        return false;
    // Filled by position: the SELECT order must match the order of the fields in TVeiculo.
    v = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
         q.value(4).toString().trimmed()};
    return true;
}

bool TAgenda::LeOrcamento(int iCodOs, TOrcamento& o)
{
    if (iCodOs <= 0)
        return false;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_OS, CM_NUM_OS, CM_COD_CLI, CM_CTR_VEC, CM_NOM_CLI, CM_VEC, CM_PLC_VEC, "
                                               "CM_TIP_ORC FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                {iCodOs});
    if (!q.next())
        return false;
    // By position again, as in LeVeiculo. The origin comes last and is trimmed because Entrega
    // compares it with "AVU" exactly.
    o = {q.value(0).toInt(),
         q.value(1).toInt(),
         q.value(2).toInt(),
         q.value(3).toInt(),
         q.value(4).toString().trimmed(),
         q.value(5).toString().trimmed(),
         q.value(6).toString().trimmed(),
         q.value(7).toString().trimmed()};
    return true;
}

// Takes the first row of the search and reads that budget in full through LeOrcamento. A blank
// number skips the search. A failure at any of these steps ends in the same notice, with `o`
// unchanged.
bool TAgenda::BuscaOrcamento(const QString& sNumero, TOrcamento& o)
{
    QSqlQuery q(m_p.DBAUTO());
    if (!sNumero.trimmed().isEmpty() && TPesqOS(m_p).Pesquisa(true, sNumero, QString(), q) && q.next() &&
        LeOrcamento(q.value(TPesqOS::ColCodOS).toInt(), o))
        return true;
    m_p.Mensagens().Aviso(QStringLiteral("Nenhum orçamento localizado com esse número"), QStringLiteral("Aviso"));
    return false;
}

// Empty both when no professional is set and when the code has no row.
QString TAgenda::NomeProfissional(int iCodFun)
{
    if (iCodFun <= 0)
        return QString();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {iCodFun});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}
