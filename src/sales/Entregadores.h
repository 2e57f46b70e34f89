#pragma once
// The deliverers of counter sales (TAB_CAD_ENTREGADOR): one deliverer read and saved with the
// register's checks, the list, the picker's search and the deletion that turns into an
// inactivation for a deliverer some sale names. The row -1 ("Não Selecionado") stands for no
// deliverer on the sales; nothing here lists, picks or changes it.
#include "core/Dinheiro.h"

#include <QList>
#include <QString>

class TDMPrincipal;

struct TEntregador {
    int iCodEntregador = 0; // 0 or less: a new deliverer
    QString sNome;
    QString sApelido;
    QString sCpf;
    QString sTel;
    QString sRadio;
    QString sMail;
    QString sObs;
    TCentavos valEntrega;   // earned per delivery
    double dPorCnt = 0;     // percentage of the sale's delivery fee
    bool bInativo = false;
};

class TEntregadores {
public:
    explicit TEntregadores(TDMPrincipal& principal) : m_p(principal) {}

    // The deliverer of the key; a new one (key 0, active, values 0) when there is none.
    TEntregador Le(int iCod);
    // The register's save, its checks in order; a refusal shows its notice ("Aviso") and names
    // in *campo the control to focus, leaving the record as typed. The nickname loses its
    // accents, the phone is normalised and a new deliverer gets its key. True when stored and
    // committed.
    bool Salva(TEntregador& e, QString* campo = nullptr);

    struct TLinha {
        int iCod = 0;
        QString sNome, sApelido, sCpf, sTel, sRadio;
        bool bAtivo = true;
    };
    // Every deliverer (key above 0) by name, for the list.
    QList<TLinha> Lista();
    // The active deliverers by name; a search text of more than one character (trimmed) must be
    // contained in the name, the nickname (without accents) or the CPF.
    QList<TLinha> Filtra(const QString& sTexto);

    enum class TApaga {
        Apagado,   // no sale named it: deleted
        Inativado, // some sale names it: made inactive after the question
        Mantido    // some sale names it and the question was refused, or the row is gone
    };
    TApaga Apaga(int iCod);

    static const QString kUtilizado; // the question of a deliverer in use

private:
    bool recusa(const QString& texto, const QString& controle, QString* campo);
    TDMPrincipal& m_p;
};
