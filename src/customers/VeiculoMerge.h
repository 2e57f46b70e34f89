#pragma once
// Taking vehicles out of the system table: one vehicle that nothing uses, every unused vehicle
// of a kind, or one vehicle merged into another (everything that points at it moves first).
// The deletion itself is APAGAVEICULO, which also removes a model or maker left empty.
#include "customers/VeiculosSistema.h"

#include <QString>

class TDMPrincipal;

class TVeiculoMerge {
public:
    explicit TVeiculoMerge(TDMPrincipal& principal) : m_p(principal), m_vs(principal) {}

    // "Excluir": refuses a vehicle in use; otherwise asks and deletes. Null: no row under the
    // cursor. True when the vehicle was deleted.
    bool Excluir(const TLinhaVeiculo* v);

    // "Transferir para... e excluir" before its window: null or unused vehicles end here (an
    // unused one may be deleted at once). True when the target list is to be shown.
    bool PrecisaTransferir(const TLinhaVeiculo* v);

    // The merge window's choice: asks, then moves every use of the source to the target and
    // deletes the source, all in one transaction. Null target: the list was empty. True when done.
    bool Transfere(const TLinhaVeiculo& origem, const TLinhaVeiculo* alvo);
    // The work of the merge without questions or notices. Throws TErroBanco (nothing written).
    void TransfereSemPerguntar(const TLinhaVeiculo& origem, const TLinhaVeiculo& alvo);

    // "Todos...": every vehicle of the kind ("CARRO", "MOTO", "TRUCK") that nothing uses goes, in
    // one transaction, after the two questions. False when a question was answered No.
    struct TResultado {
        int iApagados = 0;
        int iMantidos = 0;
    };
    bool ApagaTodos(const QString& sTipo, TResultado* resultado = nullptr);
    // The name the questions use for a kind ("CAMINHÃO" for "TRUCK").
    static QString NomeTipo(const QString& sTipo);

private:
    // Deletes and commits, then says so; an error is shown as the engine's message. True when deleted.
    bool apaga(const TLinhaVeiculo& v);
    // "Nenhum veículo selecionado." when there is no row.
    bool semLinha(const TLinhaVeiculo* v);

    TDMPrincipal& m_p;
    TVeiculosSistema m_vs;
};
