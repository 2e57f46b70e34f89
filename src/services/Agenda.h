#pragma once
// The service agenda's work (TFrmAgendaServicos "AGENDA DE SERVIÇO", TFrmEvento "EVENTO"): the
// events of TAB_AGENDA by day, where each one stands in its day column, and one event's checks,
// save, completion, reopening and deletion.
//
// Placement: an event takes the width of its column shared with the events it is linked to
// through chains of overlapping times (touching times overlap); its place among them is its order
// by start and key. The events hidden by the filters (completed ones, other professionals) take
// no place. The vertical scale runs from 06:00 at 20 pixels over the column's client height for
// the 1079 minutes up to 23:59.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class TDMPrincipal;
class QWidget;

class TAgenda {
public:
    explicit TAgenda(TDMPrincipal& principal) : m_p(principal) {}

    // CM_TIPO
    enum class TTipo { Orc, NOrc, Os, Perso };
    static QString Codigo(TTipo t);
    static TTipo TipoDe(const QString& sCodigo);
    // CM_STA_TUS
    static const QString kCriado;
    static const QString kConcluido;

    static const QTime kInicio; // 06:00
    static const QTime kFim;    // 23:00 (the end may still hold its seconds: 23:00:59)
    static const int kDiasMaximo = 15;

    struct TEvento {
        int iCod = -1;
        QDate data;
        QTime horaIni, horaFim;
        QString sDescricao;
        QString sStatus;
        TTipo tipo = TTipo::Perso;
        int iCodOs = 0, iCodCli = 0, iCtrVec = 0, iCodFun = 0; // 0: none
        bool Concluido() const { return sStatus.trimmed() == kConcluido; }
    };

    // The events of one day by start and key, without the completed ones when bOcultaConcluidos,
    // and only those of iCodProfissional when it is above 0.
    QList<TEvento> EventosDoDia(const QDate& dia, bool bOcultaConcluidos, int iCodProfissional);
    // One event by its key; false when it is gone.
    bool Le(int iCod, TEvento& e);

    // Where one event of a day stands among the events shown that day.
    struct TColocacao {
        int iConcorrencia = 1; // how many share the width
        int iPosicao = 0;      // 1-based place among them (0: alone)
    };
    // For each event of `dia` (as EventosDoDia gives them), in the same order.
    static QList<TColocacao> Coloca(const QList<TEvento>& dia);
    struct TCaixa {
        int left = 0, top = 0, width = 0, height = 0;
    };
    static TCaixa Caixa(const TColocacao& c, const QTime& ini, const QTime& fim, int iLarguraCliente, int iAlturaCliente);
    // The vertical position of a time in a column of that client height.
    static int Topo(const QTime& hora, int iAlturaCliente);

    // The period of the two pickers: empty when it may be shown, otherwise the notice (the "DE"
    // after the "ATÉ" told from the picker that was changed, or more than 15 days).
    static QString VerificaPeriodo(const QDateTime& de, const QDateTime& ate, bool bDoInicio);
    // The days of a period, "DE" first.
    static QList<QDate> Dias(const QDate& de, const QDate& ate);
    static QString DiaDaSemana(int iDia, const QString& sAnterior = QString()); // 1 = Sunday
    static QString Titulo(const QDate& dia); // "14 - SEGUNDA-FEIRA"

    // ---- one event (TFrmEvento) ---------------------------------------------------------------
    // The checks of a save, in order: the first refusal's notice (empty when it passes) and, in
    // pFoco, the field to correct ("data", "ini", "fim").
    static QString VerificaHoras(const TEvento& e, QString* pFoco = nullptr);
    // The linked data the kind needs: its notice when missing.
    static QString VerificaVinculo(const TEvento& e);
    // Saves the event (a new one gets its key, "CRIADO" and its kind): the notice of a refusal,
    // empty once saved. A completed event is never saved.
    QString Salva(TEvento& e);
    // "Concluir": the checks, then the event saved as "CONCLUIDO" only while it is still open
    // (another station may have completed or removed it).
    QString Conclui(TEvento& e);
    // "Reabrir": back to "CRIADO".
    QString Reabre(TEvento& e);
    // "Excluir": the row removed; false when it was already gone.
    bool Exclui(int iCod);

    // What a completed event hands over, after its question: the budget, or a new budget or
    // order for its vehicle, opened by the main window once the event window is gone. `janela`
    // is the event window (the main window is found above it). True when something was asked
    // for, and the event window is to close.
    bool Entrega(const TEvento& e, QWidget* janela);

    // The vehicle with its owner's code (CM_COD_CTR): false when there is none.
    struct TVeiculo {
        int iCodCtr = 0, iCodCli = 0;
        QString sModelo, sPlaca, sCliente;
    };
    bool LeVeiculo(int iCodCtr, TVeiculo& v);
    // The budget of an "ORC" event (any status, any origin: an event keeps its budget).
    struct TOrcamento {
        int iCodOs = 0, iNumOs = 0, iCodCli = 0, iCtrVec = 0;
        QString sCliente, sVeiculo, sPlaca, sOrigem;
    };
    bool LeOrcamento(int iCodOs, TOrcamento& o);
    // The open budget of a registered customer with that number, newest first; false after
    // "Nenhum orçamento localizado com esse número".
    bool BuscaOrcamento(const QString& sNumero, TOrcamento& o);
    QString NomeProfissional(int iCodFun);

private:
    TDMPrincipal& m_p;
};
