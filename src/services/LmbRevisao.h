#pragma once
// The revision reminder list's work (TFrmLmbRevisao "LEMBRETE DE REVISÕES"): the open reminders
// of the view LMBREV by due date, customer and plate; the e-mail text of one; marking one as
// revised and postponing one (TFrmAdiaRev); and the login's count of the reminders due.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class TDMPrincipal;

class TLmbRevisao {
public:
    explicit TLmbRevisao(TDMPrincipal& principal) : m_p(principal) {}

    // The radio buttons of "FILTRO".
    enum class TPeriodo { Todos, HojeEAtrasados, Hoje, Atrasados, Futuros };

    struct TFiltro {
        TPeriodo periodo = TPeriodo::HojeEAtrasados;
        int iCodCli = -1;  // above 0: that customer's only
        QString sPlaca;    // plates beginning with it (blank: any)
        QDate hoje;        // the server's date the periods compare with
    };
    // The statement of the list, every typed value bound.
    struct TConsulta {
        QString sql;
        QVariantList valores;
    };
    static TConsulta Consulta(const TFiltro& filtro, bool bContagem = false);

    // One row of LMBREV.
    struct TLembrete {
        QString sDescricao, sCodigo, sRazSoc, sVeiculo, sPlaca, sTipo;
        QDate datSai, datLmb;
        int iDias = 0, iCodEst = 0, iCodPK = 0, iCodOs = 0, iNumOs = 0, iCodCli = 0;
        bool Servico() const { return sTipo.trimmed() == QStringLiteral("SV"); }
    };
    QList<TLembrete> Lista(const TFiltro& filtro);
    // How many open reminders are due on `hoje` or before: what the login tells (bRevisoes) and
    // what "Hoje e Atrasados" lists for every customer.
    int ContaVencidos(const QDate& hoje);

    // The phones of the reminder's customer as the list shows them under "Cto.": each title
    // ("Tel. 1", "Tel. 2", "Oper.", "Cel. 1", "Oper.", "Cel. 2", "Rádio", "Fax", "Tel. Comercial")
    // with its value (empty when the customer is gone).
    static QStringList TitulosTelefones();
    QStringList Telefones(int iCodCli);

    // The text sent with the "tpRevisao" e-mail: the greeting only when the template exists with
    // a blank message, then the reminder.
    QString TextoEmail(const TLembrete& l);
    // "Enviar por e-mail": the send window with that text, for the reminder's customer.
    void EnviaEmail(const TLembrete& l, class QWidget* pai);

    // "Marcar como revisado": after the question, the line's flag goes from "N" to "S"; a line
    // another station revised or removed meanwhile is told. True once marked.
    bool MarcaRevisado(const TLembrete& l);

    // "Adiar": the typed days read (a whole number above 0, else refused with its notice) and
    // added to the line's days. True once postponed.
    bool Adia(int iCodPK, bool bSv, const QString& sDias);

private:
    TDMPrincipal& m_p;
};
