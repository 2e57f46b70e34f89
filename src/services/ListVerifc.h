#pragma once
// The verification check list of a natural-gas job (TAB_LST_VER): one row per job, made the first
// time the list is opened for it with the job's vehicle and plate, and held unique per job by the
// database, so two stations opening the same job's list share one row. Each of the 34 items has an
// approved mark (stem + "_A"), a reproved mark ("_R"), both "X" or one blank, and an observation
// ("_OBS").
#include <QList>
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

class TListVerifc {
public:
    explicit TListVerifc(TDMPrincipal& principal) : m_p(principal) {}

    struct TItem {
        const char* stem;
        const char* janela;  // the caption in the window
    };
    // The items in the printed list's order; the first 14 are the group "VEÍCULO", the others
    // "COMPONENTES DO SISTEMA GNV".
    static const QList<TItem>& Itens();
    static constexpr int kItensVeiculo = 14;

    // The stored list of the job; empty when it has none.
    QVariantMap Le(int iCodGnv);
    // A new list for the job: its vehicle and plate copied from the record (not stored yet).
    QVariantMap Novo(int iCodGnv);
    // Stores the list: a new one (no CM_COD_LST) under a key from the generator, with the job and
    // its vehicle; one another station made for the job meanwhile is updated instead. False, after
    // the notice, when refused.
    bool Salva(QVariantMap& lista);

private:
    TDMPrincipal& m_p;
};
